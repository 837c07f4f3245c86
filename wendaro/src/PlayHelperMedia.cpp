// CPlayHelper: the questions put to the playback engine and to the media analyser. Each call takes
// its own engine port or analyser handle and gives it back, so any thread may ask at any time.
#include "PlayHelper.h"

#include "GbText.h"

#include "Probexa.h"

#include <QDebug>
#include <QDir>

#include <cstring>

namespace {

// Frees the analyser handle on every way out.
class CProbexaHandle
{
public:
    // Creation can fail and leave a null handle, so each user tests Get() before the first
    // analyser call.
    CProbexaHandle()
        : m_hHandle(PROBEXA_CreateHandle())
    {
    }
    ~CProbexaHandle()
    {
        if (m_hHandle != nullptr) {
            PROBEXA_DestroyHandle(m_hHandle);
        }
    }
    // A copy would hold the same handle and destroy it a second time.
    CProbexaHandle(const CProbexaHandle&) = delete;
    CProbexaHandle& operator=(const CProbexaHandle&) = delete;
    PROBEXA_HANDLE Get() const { return m_hHandle; }

private:
    PROBEXA_HANDLE m_hHandle;
};

} // namespace

// Tests a file by having the engine open it on a port of its own.
bool CPlayHelper::CheckFile(QString strFilePath)
{
    if (strFilePath.isEmpty()) {
        return false;
    }
    const QByteArray baPath = CGbText::ToBytes(QDir::toNativeSeparators(strFilePath));
    int nPort = -1;
    if (!Movixa_GetPort(&nPort)) {
        return false;
    }
    const bool bOpened = Movixa_OpenFile(nPort, baPath.constData()) != 0;
    // Close comes before the port is given back, and both run whether or not the open succeeded,
    // so a refused file does not keep its port.
    Movixa_CloseFile(nPort);
    Movixa_FreePort(nPort);
    return bOpened;
}

// Reads the start and end of a recording. pFileInfo is written after both times have passed the
// check, so a failed call leaves it unchanged.
bool CPlayHelper::GetTimeInfo(QString strFilePath, FILE_INFO_SYNC* pFileInfo)
{
    if (pFileInfo == nullptr) {
        return false;
    }
    CProbexaHandle handle;
    if (handle.Get() == nullptr) {
        qDebug("CPlayHelper::GetTimeInfo() PROBEXA_CreateHandle() fail");
        return false;
    }
    const QByteArray baPath = CGbText::ToBytes(strFilePath);
    PROBEXA_FILE_INFO stInfo;
    memset(&stInfo, 0, sizeof(stInfo));
    // Only a negative result counts as failure here, while the two methods using
    // PROBEXA_AnalyzeFileEX accept nothing but 0.
    if (PROBEXA_AnalyzeFile(handle.Get(), baPath.constData(), &stInfo) < 0) {
        return false;
    }
    // A range that is no pair of dates cannot be played in step or placed on a ruler.
    if (!IsSystemTimeValid(&stInfo.stStartTime) || !IsSystemTimeValid(&stInfo.stEndTime)) {
        return false;
    }
    pFileInfo->stStartTime = stInfo.stStartTime;
    pFileInfo->stEndTime = stInfo.stEndTime;
    return true;
}

bool CPlayHelper::IsEncryption(QString strFilePath, bool* pbEncrypted)
{
    if (strFilePath.isEmpty() || pbEncrypted == nullptr) {
        return false;
    }
    CProbexaHandle handle;
    if (handle.Get() == nullptr) {
        qDebug("CPlayHelper::IsEncryption() PROBEXA_CreateHandle() fail");
        return false;
    }
    const QByteArray baPath = CGbText::ToBytes(strFilePath);
    PROBEXA_FILE_INFO stInfo;
    // Zeroed so that the flag reads as not encrypted if the analyser fails before filling it in.
    memset(&stInfo, 0, sizeof(stInfo));
    const int nResult = PROBEXA_AnalyzeFileEX(handle.Get(), baPath.constData(), &stInfo);
    *pbEncrypted = (stInfo.nEncryptFlag == 1);
    // *pbEncrypted has been set by now even when this is false; callers should look at the result
    // first.
    return nResult == 0;
}

// Answers both IsEncryption and GetTimeInfo with one analysis of the file.
bool CPlayHelper::AnalyzeFileInfo(QString strFilePath, bool* pbEncrypted, FILE_INFO_SYNC* pFileInfo)
{
    if (strFilePath.isEmpty() || pbEncrypted == nullptr || pFileInfo == nullptr) {
        return false;
    }
    CProbexaHandle handle;
    if (handle.Get() == nullptr) {
        qDebug("CPlayHelper::AnalyzeFileInfo() PROBEXA_CreateHandle() fail");
        return false;
    }
    const QByteArray baPath = CGbText::ToBytes(strFilePath);
    PROBEXA_FILE_INFO stInfo;
    memset(&stInfo, 0, sizeof(stInfo));
    const int nResult = PROBEXA_AnalyzeFileEX(handle.Get(), baPath.constData(), &stInfo);
    *pbEncrypted = (stInfo.nEncryptFlag == 1);
    // Both times are copied before they are checked, so unlike GetTimeInfo this can return false
    // with unchecked times in pFileInfo. The encryption flag is likewise set whatever the outcome.
    pFileInfo->stStartTime = stInfo.stStartTime;
    pFileInfo->stEndTime = stInfo.stEndTime;
    return nResult == 0 && IsSystemTimeValid(&stInfo.stStartTime) && IsSystemTimeValid(&stInfo.stEndTime);
}
