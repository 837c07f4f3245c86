// One playlist entry as a row: picture, name, duration or progress, size, and a remove button
// shown while the pointer is over it; the play progress is painted as a bar behind the texts.
// The widget holds the entry's data: the playlist keeps no other copy.
#pragma once

#include "PlayAreaRecords.h"

#include <QPixmap>
#include <QWidget>

class CSkinButton;
class QGridLayout;
class QLabel;
class QListWidgetItem;
class QSpacerItem;
class TextLabel;

class CPlaylistItem : public QWidget
{
    Q_OBJECT
public:
    explicit CPlaylistItem(QWidget* parent);
    ~CPlaylistItem() override;

    bool InitUI(QWidget* pWnd);
    bool ReTranslate();

    // Copies every field but the image and the play progress; refreshes the row.
    bool SetFileInfo(Item_FileInfo* pInfo);
    bool GetFileInfo(Item_FileInfo* pInfo);
    QString GetFilePath() const { return m_stFileInfo.strFilePath; }
    // False for a failed entry, a network address, or without both recorded times.
    bool GetFileTimeRange(FILE_INFO_SYNC* pFileTime);
    bool SetDecryptKey(QString strKey);
    // Swaps *pImage with the entry's thumbnail (the caller gets the previous one back); a null
    // pointer clears the thumbnail.
    bool SetThumbnail(QImage* pImage);
    // A new copy of the picture shown, else of the default picture, else null; the caller
    // deletes it.
    QPixmap* GetThumbnailPixmap();
    bool SetPlayProgress(PlayProgress* pProgress);
    bool SetListItem(QListWidgetItem* pItem);

    // The texts as shown; for the tests and the drag image.
    static QString SizeText(unsigned long long ullBytes);
    static QString TimeText(unsigned int nSeconds);
    QString GetNameText() const;

signals:
    bool Sig_DeleteHoverItem(CPlaylistItem* pItem);
    bool Sig_UpdateUI();
    bool Sig_UpdatePlayProgress();

public slots:
    bool On_DeleteBtnClick();
    bool On_UpdateUI();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateTexts();
    void UpdateFonts();
    void UpdatePicture();

    Item_FileInfo m_stFileInfo;
    QPixmap m_pixDefault;
    QPixmap m_pixThumbnail;
    PlayProgress m_stPlayProgress;
    QListWidgetItem* m_pListItem = nullptr;
    QGridLayout* m_pGridLayout = nullptr;
    TextLabel* m_pLabFileSize = nullptr;
    QSpacerItem* m_pSpacer = nullptr;
    QLabel* m_pLabFirstFrameClip = nullptr;
    TextLabel* m_pLabFileName = nullptr;
    TextLabel* m_pLabFileTime = nullptr;
    CSkinButton* m_pBtnRemoveItem = nullptr;
};
