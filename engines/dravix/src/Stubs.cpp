// Entry points not built yet fail honestly with MOVIXA_ERR_NOT_YET.
#include "Dravix.h"
#include "Port.h"

extern "C" {

MOVIXA_API BOOL Movixa_ReversePlay(int nPort)
{
    (void)nPort;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

MOVIXA_API BOOL Movixa_SetSycGroup(int nPort, int nGroup)
{
    (void)nPort;
    (void)nGroup;
    Dravix::SetError(nPort, MOVIXA_ERR_NOT_YET);
    return 0;
}

} // extern "C"
