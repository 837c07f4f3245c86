/*
 * Passes merge calls on to the Splicor C library through one object that is made on first use and
 * holds one handle. The forwarding methods work alike: without a handle they return false and
 * leave the library alone, and a result other than 0 is logged and becomes false. The caller sees
 * only the bool, while the number goes to the debug output.
 */
#include "MergeEngine.h"

#include <QtDebug>
#include <new>

namespace {
CMergeEngine* g_pMergeEngine = nullptr;
}

CMergeEngine::CMergeEngine() = default;

// Null comes back only when memory ran out, and the next call then tries again. An object whose
// handle was refused is still returned.
CMergeEngine* CMergeEngine::GetInstance()
{
    if (g_pMergeEngine)
        return g_pMergeEngine;
    g_pMergeEngine = new (std::nothrow) CMergeEngine();
    if (!g_pMergeEngine)
        return nullptr;
    g_pMergeEngine->CreateHandle();
    return g_pMergeEngine;
}

// An existing handle is kept, so a repeated call cannot replace and lose it.
void CMergeEngine::CreateHandle()
{
    if (m_hHandle)
        return;
    m_hHandle = SPLICOR_CreateHandle();
    if (!m_hHandle)
        qDebug("CMergeEngine::CreateHandle() SPLICOR_CreateHandle Fail m_hHandle=0");
}

bool CMergeEngine::ClearMergeList()
{
    if (!m_hHandle)
        return false;
    const int nRet = SPLICOR_ClearMergeList(m_hHandle);
    if (nRet != 0)
        qDebug("CMergeEngine::ClearMergeList() SPLICOR_ClearMergeList Fail nRet=%d", nRet);
    return nRet == 0;
}

bool CMergeEngine::AddToMergeList(const char* pszPath, int nReserved, unsigned int nLengthMs)
{
    if (!m_hHandle)
        return false;
    const int nRet = SPLICOR_AddToMergeList(m_hHandle, pszPath, nReserved, nLengthMs);
    if (nRet != 0)
        qDebug("CMergeEngine::AddToMergeList() SPLICOR_AddToMergeList Fail nRet=%d", nRet);
    return nRet == 0;
}

bool CMergeEngine::MergeFileInList(const char* pszOutputPath)
{
    if (!m_hHandle)
        return false;
    const int nRet = SPLICOR_MergeFileInList(m_hHandle, pszOutputPath);
    if (nRet != 0)
        qDebug("CMergeEngine::MergeFileInList() SPLICOR_MergeFileInList Fail nRet=%d", nRet);
    return nRet == 0;
}

bool CMergeEngine::Stop()
{
    if (!m_hHandle)
        return false;
    const int nRet = SPLICOR_Stop(m_hHandle);
    if (nRet != 0)
        qDebug("CMergeEngine::Stop() SPLICOR_Stop Fail nRet=%d", nRet);
    return nRet == 0;
}

// Without a handle *pnPercent is left untouched, so use it only after true.
bool CMergeEngine::GetPercent(int* pnPercent)
{
    if (!m_hHandle)
        return false;
    const int nRet = SPLICOR_GetPercent(m_hHandle, pnPercent);
    if (nRet != 0)
        qDebug("CMergeEngine::GetPercent() SPLICOR_GetPercent Fail nRet=%d", nRet);
    return nRet == 0;
}
