// The locate-by-recorded-time dialog: a date and time, to the second, within the file's first and
// last recorded time.
#pragma once

#include "CustomDialog.h"

#include "Dravix.h"   // MOVIXA_SYSTEM_TIME

class QDateTimeEdit;
class QGridLayout;
class TextLabel;

// Opener: Init(), resize(440, 160), connect Sig_PlayLocateByGlobalTime (directly: the record
// lives on On_OK's stack), SetTimeRange(&first, &last), exec().
class LocateGlobalTimeDlg : public CustomDialog
{
    Q_OBJECT
    friend class TstLocateGlobalTimeDlg;

public:
    explicit LocateGlobalTimeDlg(QWidget* parent);
    ~LocateGlobalTimeDlg() override;

    bool Init();
    bool UnInit();
    bool SetupClientUI(QWidget* parent);
    bool InitBkgs() override;
    bool ConnectSignals() override;
    bool ReTranslateClientUI(QWidget* parent);
    bool SetTimeRange(const MOVIXA_SYSTEM_TIME* pstBegin, const MOVIXA_SYSTEM_TIME* pstEnd);

signals:
    void Sig_PlayLocateByGlobalTime(MOVIXA_SYSTEM_TIME* pstGlobalTime);

public slots:
    bool On_OK() override;

private:
    static QString RangeText(const QString& strWord, const MOVIXA_SYSTEM_TIME& stTime);

    MOVIXA_SYSTEM_TIME m_stBegin{};
    MOVIXA_SYSTEM_TIME m_stEnd{};
    QGridLayout* m_pClientGLayout = nullptr;
    TextLabel* m_pLabelRangeBegin = nullptr;
    TextLabel* m_pLabelRangeEnd = nullptr;
    QDateTimeEdit* m_pDateTimeEdit = nullptr;
    TextLabel* m_pLabelPleaseInput = nullptr;
};
