// What the synchronised-playback progress dialog and the full-screen bar share: the time ruler
// over the synchronised set, its two painted pictures, the pointer at the play time and the
// scrolling that keeps the pointer in view. The subclasses build the widgets and add their own
// steps through the hooks.
#pragma once

#include "PlayAreaRecords.h"
#include "SyncRulerSizes.h"
#include "SyncTimeRuler.h"

#include <QDialog>
#include <QPixmap>

#include <vector>

class CSyncPlayHost;
class QLabel;
class QScrollArea;

class CSyncRulerDlg : public QDialog
{
    Q_OBJECT
public:
    ~CSyncRulerDlg() override;

    bool SetSyncPlayInfo(std::vector<SyncPlayItem>& vecItems, FILE_INFO_SYNC* pBegin, FILE_INFO_SYNC* pEnd);
    bool ClearSyncPlayInfo();
    // The current synchronised play time, every 500 ms from the main window's timer.
    bool SetPlayTime(MOVIXA_SYSTEM_TIME* pTime);
    // Repaints the strip and the rows; also when the selected play window has changed.
    bool UpdateRuler();
    bool MovePointer(MOVIXA_SYSTEM_TIME* pTime);
    bool BuildRulerLabels(int nDays);
    int GetRulerViewWidth() const;
    int GetHScrollValue() const;

    const CSyncTimeRuler& Ruler() const { return m_ruler; }
    const QPixmap& RulerPixmap() const { return m_pixRuler; }
    const QPixmap& PlayTimesPixmap() const { return m_pixPlayTimes; }
    QLabel* PointerLabel() const { return m_pLabelPointer; }
    // The x of the ruler's visible left edge in the dialog.
    int RulerLeft() const;

protected:
    CSyncRulerDlg(QWidget* pParent, const CSyncRulerSizes& sizes);

    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void FollowViewWidth();

    // The overlay labels exist (the pointer; the progress dialog also its time label).
    virtual bool HasOverlays() const;
    virtual void ShowOverlays(bool bShow);
    // After a set is taken and painted, and after it is cleared.
    virtual void OnSetTaken() {}
    virtual void OnSetCleared() {}
    // The user holds the pointer: play times are kept but do not move it.
    virtual bool IsPointerHeld() const { return false; }
    // The pointer label has been moved so that its tick stands at x in the dialog.
    virtual void OnPointerPlaced(int nDlgX, const MOVIXA_SYSTEM_TIME& stTime);
    // The pointer label, made by Init when it does not exist.
    bool MakePointerLabel();
    // The vertical single and page steps of one row, re-applied after each layout of the rows.
    void ApplyRowSteps();

    const CSyncRulerSizes& m_sizes;
    CSyncPlayHost* m_pMainDlg = nullptr;
    CSyncTimeRuler m_ruler;
    MOVIXA_SYSTEM_TIME m_stCurTime{};
    bool m_bScaleChanged = false;
    QPixmap m_pixRuler;
    QPixmap m_pixPlayTimes;

    QScrollArea* m_pScrollAreaRuler = nullptr;
    QWidget* m_pWndTimeRuler = nullptr;
    QScrollArea* m_pScrollAreaTimes = nullptr;
    QWidget* m_pWndPlayTimes = nullptr;
    QLabel* m_pLabelPointer = nullptr;
};
