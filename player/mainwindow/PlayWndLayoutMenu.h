// The layout pop-up: four buttons for 1, 4, 9 or 16 play windows, the current count marked.
#pragma once

#include <QDialog>

class CSkinButton;
class QAbstractButton;
class QButtonGroup;
class QFocusEvent;
class QHBoxLayout;

class CPlayWndLayoutMenu : public QDialog
{
    Q_OBJECT
public:
    explicit CPlayWndLayoutMenu(QWidget* parent);

    // Call this first; the methods that style, translate or mark the buttons do not check for
    // null.
    bool Init();
    bool UnInit();
    bool InitUI();
    bool InitBkgs();
    bool ConnectSignals();
    bool ReTranslate();
    bool SetCurPlayWndNum(int nWndNum);

signals:
    // Emitted for a click on the current layout too, as the handler does not compare counts.
    bool Sig_ChangePlayWndNum(int nWndNum);

public slots:
    bool On_ChangePlayWndNum(QAbstractButton* pBtn);

protected:
    void focusOutEvent(QFocusEvent* event) override;

public:
    QButtonGroup* m_pBtnGroup = nullptr;
    QHBoxLayout* m_pMainHLayout = nullptr;
    QWidget* m_pClientContainer = nullptr;
    QHBoxLayout* m_pClientHLayout = nullptr;
    // The buttons must stay public, because the table in the .cpp names them from outside the
    // class.
    CSkinButton* m_pBtn1Wnd = nullptr;
    CSkinButton* m_pBtn4Wnd = nullptr;
    CSkinButton* m_pBtn9Wnd = nullptr;
    CSkinButton* m_pBtn16Wnd = nullptr;
};
