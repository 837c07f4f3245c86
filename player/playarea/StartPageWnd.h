// The start page: covers the play area while one window is laid out and nothing plays in it. Its
// buttons only raise signals; the play area passes them on to the main window, which runs the
// same open commands as its menus. Showing, hiding and sizing it is the play area's business.
#pragma once

#include <QWidget>

class CSkinButton;
class QEvent;
class QLabel;
class QMouseEvent;
class QResizeEvent;
class QVBoxLayout;

class StartPageWnd : public QWidget
{
    Q_OBJECT
public:
    explicit StartPageWnd(QWidget* parent);
    virtual ~StartPageWnd();

    bool Init();
    bool InitUI();
    bool ReTranslate();
    bool UnInit();
    bool UpdateLayout();
    bool ShowOpenMenu(bool bShow);

signals:
    void Sig_OpenFiles();
    void Sig_OpenFolder();
    void Sig_OpenURL();
    void Sig_MousePressEvent(QMouseEvent* ev);

public slots:
    bool On_ShowOpenMenu();
    bool On_OpenFiles();
    bool On_OpenFolder();
    bool On_OpenURL();

protected:
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectSignals();

    QWidget* m_pOpenMenuWnd = nullptr;
    QVBoxLayout* m_pOpenMenuVLayout = nullptr;
    CSkinButton* m_pBtnOpenFolder = nullptr;
    CSkinButton* m_pBtnOpenURL = nullptr;
    QLabel* m_pLabelTopLeft = nullptr;
    QLabel* m_pLabelTopRight = nullptr;
    QWidget* m_pCenterWnd = nullptr;
    CSkinButton* m_pBtnOpenFile = nullptr;
    CSkinButton* m_pBtnOpenMenu = nullptr;
};
