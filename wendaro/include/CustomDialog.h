// The frameless skinned frame of every dialog: title bar, client area, OK/Cancel/Apply strip.
#pragma once

#include "WendaroGlobal.h"

#include <QDialog>
#include <QPoint>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class CSkinButton;
class TextLabel;

// Built by the subclass: SetupUI(this), its own widgets on m_pClientContainer, InitBkgs() and
// ConnectSignals() (overrides call the base first), ReTranslateUI(this), then its own texts.
class WENDARO_EXPORT CustomDialog : public QDialog
{
    Q_OBJECT
public:
    // Builds nothing; every member stays null until SetupUI.
    explicit CustomDialog(QWidget* parent);
    virtual ~CustomDialog();

    // Creates each frame member still null; false at the first widget that cannot be created.
    virtual bool SetupUI(QDialog* pDlg);
    // Title font, title-bar tooltips and the captions of OK, Cancel and Apply.
    virtual void ReTranslateUI(QDialog* pDlg);
    // clicked() of the six frame buttons to the slots below.
    virtual bool ConnectSignals();
    // Object names, style sheets and button images; false when a button image cannot be loaded.
    virtual bool InitBkgs();

public slots:
    bool On_ShowMinimized();
    bool On_ShowMaximized();
    virtual bool On_Exit();
    virtual bool On_OK();
    virtual bool On_Cancel();
    virtual bool On_Apply();

protected:
    // Dragging the frameless window by its title bar.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    QVBoxLayout* verticalLayout;
    QWidget* m_pBorderContainer;
    QVBoxLayout* verticalLayout_2;
    QWidget* m_pTitleBarContainer;
    QHBoxLayout* horizontalLayout;
    QLabel* m_pLabelIcon;
    TextLabel* m_pLabelTitle;
    QSpacerItem* horizontalSpacer;
    CSkinButton* m_pBtnMinimize;
    CSkinButton* m_pBtnMaximize;
    CSkinButton* m_pBtnExit;
    QLabel* m_pLabelSpaceLine_1;
    QWidget* m_pClientContainer;
    QLabel* m_pLabelSpaceLine_2;
    QWidget* m_pModalBtnsContainer;
    QHBoxLayout* horizontalLayout_2;
    QSpacerItem* horizontalSpacer_2;
    CSkinButton* m_pBtnOK;
    CSkinButton* m_pBtnCancel;
    CSkinButton* m_pBtnApply;
    QPoint m_ptDragOffset;
    bool m_bDragging;
};

// The same frame for plain windows, without border, icon, lines or button strip; it builds
// itself in its constructor.
class WENDARO_EXPORT CustomWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomWidget(QWidget* parent);
    virtual ~CustomWidget();

    virtual bool SetupUI(QWidget* pWidget);
    virtual void ReTranslateUI(QWidget* pWidget);
    virtual bool ConnectSignals();

public slots:
    bool On_ShowMinimized();
    bool On_ShowMaximized();
    bool On_Exit();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    QVBoxLayout* verticalLayout;
    QWidget* m_pTitleBarContainer;
    QHBoxLayout* horizontalLayout;
    QLabel* m_pLabelTitle;
    QSpacerItem* horizontalSpacer;
    QPushButton* m_pBtnMinimize;
    QPushButton* m_pBtnMaximize;
    QPushButton* m_pBtnExit;
    QWidget* m_pClientContainer;
    QPoint m_ptDragOffset;
    bool m_bDragging;
};
