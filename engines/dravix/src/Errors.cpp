/*
 * Keeps one last error per port, readable from every thread, while errors for out-of-range ports
 * go to a per-thread slot, so callers with bad ports do not overwrite each other's.
 */
#include "Dravix.h"
#include "Port.h"
#include <atomic>
namespace Dravix {
static std::atomic<unsigned int> g_anError[MOVIXA_MAX_PORTS];
static thread_local unsigned int t_nInvalidPortError = 0;
void SetError(int nPort, unsigned int nError)
{
    if (nPort >= 0 && nPort < MOVIXA_MAX_PORTS) {
        g_anError[nPort] = nError;
    } else {
        t_nInvalidPortError = nError;
    }
}
}
extern "C" MOVIXA_API unsigned int Movixa_GetLastError(int nPort)
{
    if (nPort >= 0 && nPort < MOVIXA_MAX_PORTS) {
        return Dravix::g_anError[nPort];
    }
    return Dravix::t_nInvalidPortError;
}
