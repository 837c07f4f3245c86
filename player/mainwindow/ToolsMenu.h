// The tools pop-up, titled "Toolbox": buttons for the clip tool, the converter and the merge tool.
#pragma once

#include <QDialog>

class CSkinButton;
class QFocusEvent;
class QHBoxLayout;
class QPaintEvent;
class QVBoxLayout;
class TextLabel;

// The constructor creates no child widgets, so Init has to succeed before the menu is shown.
class CToolsMenu : public QDialog
{
    Q_OBJECT
public:
    explicit CToolsMenu(QWidget* parent);

    bool Init();
    // Nothing to release: Qt deletes the child widgets together with the dialog.
    bool UnInit();
    bool InitUI();
    bool InitBkgs();
    bool ConnectSignals();
    bool ReTranslate();

signals:
    // The slots of this class emit all three with false.
    bool Sig_ShowSnipvelDlg(bool bAddCurWndPlayFile);
    bool Sig_ShowFileConvertDlg(bool bAddCurWndPlayFile);
    bool Sig_ShowJointraDlg(bool bAddCurWndPlayFile);

public slots:
    bool On_ShowSnipvelDlg();
    bool On_ShowFileConvertDlg();
    bool On_ShowJointraDlg();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Hides the menu, so it needs the focus while shown.
    void focusOutEvent(QFocusEvent* event) override;

public:
    // These pointers are null until InitUI and are owned through Qt's parent chain.
    QVBoxLayout* m_pMainVLayout = nullptr;
    QWidget* m_pClientContainer = nullptr;
    QVBoxLayout* m_pClientVLayout = nullptr;
    QWidget* m_pTitleContainer = nullptr;
    QHBoxLayout* m_pTitleContainerHLayout = nullptr;
    TextLabel* m_pLabelTitle = nullptr;
    QWidget* m_pBtnsContainer = nullptr;
    QHBoxLayout* m_pBtnsContainerHLayout = nullptr;
    CSkinButton* m_pBtnCut = nullptr;
    CSkinButton* m_pBtnConvert = nullptr;
    CSkinButton* m_pBtnMerge = nullptr;
};
