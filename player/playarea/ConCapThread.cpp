/*
 * Runs a worker loop that takes queued frames one at a time, writes them as BMP or JPEG files and
 * reports failed writes by signal. AddConCapData packs a frame into a job on the caller's thread;
 * run takes the job, checks it, converts it and deletes it, which lets go of its lease. The two
 * sides share the job list and an atomic stop flag. A stop takes effect between jobs, so a
 * conversion under way is finished first.
 */
#include "ConCapThread.h"

#include "ConCapRing.h"
#include "GbText.h"
#include "PictureFile.h"

#include <QDebug>
#include <QFile>

#include <cstddef>

// The record is copied as a whole; these are its sizes on the 64-bit build.
static_assert(sizeof(void*) != 8 || sizeof(MOVIXA_DISPLAY_INFO) == 56, "the display record is 56 bytes");
static_assert(sizeof(void*) != 8 || offsetof(MOVIXA_DISPLAY_INFO, nUser) == 40, "nUser lies at 40");

CConCapThread::CConCapThread(QObject* parent) : QThread(parent)
{
}

// The loop uses the list member, and Qt does not allow a running QThread to be destroyed, so this
// blocks until run has returned.
CConCapThread::~CConCapThread()
{
    Stop();
    wait();
}

bool CConCapThread::Stop()
{
    // The flag goes first: woken before it was set, the worker could find no stop and sleep again
    // for up to c_nIdleWaitMs.
    m_bStop = true;
    m_ConCapList.WakeAll();
    return true;
}

bool CConCapThread::AddConCapData(MOVIXA_DISPLAY_INFO* pstDisplayInfo, QString strFilePath, int nSaveType,
                                  int nSubWndIndex, std::shared_ptr<CConCapLease> spLease)
{
    if (pstDisplayInfo == nullptr) {
        return false;
    }
    ConCapJob* pJob = new (std::nothrow) ConCapJob;
    if (pJob == nullptr) {
        return false;
    }
    // A shallow copy: pBuf still points at the caller's picture bytes, which is why the lease
    // travels in the same job.
    pJob->stDisplayInfo = *pstDisplayInfo;
    pJob->strFilePath = strFilePath;
    pJob->nSaveType = nSaveType;
    pJob->nSubWndIndex = nSubWndIndex;
    pJob->spLease = std::move(spLease);
    return m_ConCapList.AddNode(pJob);
}

bool CConCapThread::DelNodeByWndIndex(int nWndIndex)
{
    return m_ConCapList.DelNodeByWndIndex(nWndIndex);
}

bool CConCapThread::IsJobValid(const ConCapJob* pJob)
{
    const MOVIXA_DISPLAY_INFO& st = pJob->stDisplayInfo;
    // A YV12 picture takes 12 bits a pixel, so 1920 x 1080 needs exactly 3110400 bytes. The
    // product is formed in 64 bits so that large dimensions cannot overflow it.
    return st.pBuf != nullptr && st.nBufLen > 0 && st.nWidth > 0 && st.nHeight > 0 && st.nType == MOVIXA_T_YV12 &&
           qint64(st.nBufLen) == qint64(st.nWidth) * st.nHeight * 3 / 2 && !pJob->strFilePath.isEmpty();
}

QString CConCapThread::ConvertJob(ConCapJob* pJob)
{
    if (pJob == nullptr || !IsJobValid(pJob) || (pJob->nSaveType != 0 && pJob->nSaveType != 1)) {
        return QString();
    }
    // The engine writes over whatever has the name: it gets a file made for it alone.
    const QString strPath = CPictureFile::CreateFree(pJob->strFilePath);
    if (strPath.isEmpty()) {
        qDebug().nospace() << "CConCapThread::ConvertJob() CreateFree Fail " << pJob->strFilePath;
        return QString();
    }
    const MOVIXA_DISPLAY_INFO& st = pJob->stDisplayInfo;
    // Kept in a named variable so that the pointer from constData() stays valid through the engine
    // call.
    const QByteArray baPath = CGbText::ToBytes(strPath);
    const BOOL bOk = pJob->nSaveType == 0
                         ? Movixa_ConvertToBmpFile(st.pBuf, st.nBufLen, st.nWidth, st.nHeight, st.nType, baPath.constData())
                         : Movixa_ConvertToJpegFile(st.pBuf, st.nBufLen, st.nWidth, st.nHeight, st.nType, baPath.constData());
    if (!bOk) {
        qDebug().nospace() << "CConCapThread::ConvertJob() " << (pJob->nSaveType == 0 ? "Movixa_ConvertToBmpFile" : "Movixa_ConvertToJpegFile")
                           << " Fail dwErr=" << Movixa_GetLastError(-1);
        // Nothing half written stays under a picture's name.
        QFile::remove(strPath);
        return QString();
    }
    return strPath;
}

void CConCapThread::run()
{
    qDebug() << "CConCapThread Start";
    while (!m_bStop) {
        // Queued pictures are converted back to back; an empty queue wakes the loop on a new job.
        ConCapJob* pJob = nullptr;
        if (!m_ConCapList.WaitFirstNode(&pJob, c_nIdleWaitMs, &m_bStop)) {
            continue;
        }
        // Malformed jobs are dropped without a signal; the window hears only of pictures that
        // passed these checks and could not be written.
        const bool bConvertible = IsJobValid(pJob) && (pJob->nSaveType == 0 || pJob->nSaveType == 1);
        if (bConvertible && ConvertJob(pJob).isEmpty()) {
            emit Sig_ConCapPicFail(pJob->nSubWndIndex);
        }
        // Deleting the job gives up its hold on the ring bytes, so it must come after the
        // conversion has read them.
        delete pJob;
    }
    qDebug() << "CConCapThread break";
    qDebug() << "CConCapThread stop";
}
