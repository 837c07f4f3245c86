// The 71-pixel bar above the playlist with two tabs: search by file name (keywords with "*" and
// "?") and by recorded date and time. It filters nothing itself: the main window connects its
// signals to the playlist's slots of the same names.
#pragma once

#include "PlayHelper.h"   // MOVIXA_SYSTEM_TIME

#include <QWidget>

class CSkinButton;
class QDateTimeEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

enum SearchBarType
{
    SEARCH_BAR_NAME = 0,
    SEARCH_BAR_TIME = 1,
};

class PlayListSearchBar : public QWidget
{
    Q_OBJECT
public:
    explicit PlayListSearchBar(QWidget* parent);
    ~PlayListSearchBar() override;

    bool Init();
    bool InitUI(QWidget* pWnd);
    bool InitStyle();
    bool ReTranslate();
    bool ConnectSignals();
    bool SwitchSearchBar(int nBarType);
    void UnInit();

    int GetCurSearchBar() const { return m_nCurSearchBar; }

signals:
    bool Sig_SearchByFileName(QString strFileName);
    bool Sig_SearchByGlobalTime(MOVIXA_SYSTEM_TIME* pGlobalTime);
    bool Sig_SearchShowAllFiles();

public slots:
    bool On_ShowSearchNameBar();
    bool On_ShowSearchTimeBar();
    bool On_SearchByFileName();
    bool On_SearchByGlobalTime();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* m_pSearchTitleBar = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    CSkinButton* m_pBtnShowNameBar = nullptr;
    CSkinButton* m_pBtnShowTimeBar = nullptr;
    QWidget* m_pSearchNameBar = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLineEdit* m_pEditSearchName = nullptr;
    CSkinButton* m_pBtnSearchName = nullptr;
    QWidget* m_pSearchTimeBar = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QDateTimeEdit* m_pSearchTimeEdit = nullptr;
    CSkinButton* m_pBtnSearchTime = nullptr;
    QLabel* m_pLabelBottomShadows = nullptr;
    int m_nCurSearchBar = -1;
};
