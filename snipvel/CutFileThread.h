// The clip tool's worker: runs the dialog's blocking clip call off the GUI thread.
#pragma once

#include <QThread>

class CSnipvelDlg;

class CCutFileThread : public QThread
{
    Q_OBJECT
public:
    CCutFileThread();
    ~CCutFileThread() override;

    bool SetDlg(CSnipvelDlg* pDlg);

protected:
    void run() override;

private:
    CSnipvelDlg* m_pDlg;
};
