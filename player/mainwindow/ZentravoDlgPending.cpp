// A command whose work is not built yet refuses through this, and says what it waits for, so that
// every button, action and signal already reaches the slot it will keep.
#include "ZentravoDlg.h"

#include <QDebug>

bool CZentravoDlg::NotReady(const char* pszSlot, const char* pszNeeds) const
{
    qDebug().noquote() << QStringLiteral("CZentravoDlg::%1() needs %2").arg(QLatin1String(pszSlot), QLatin1String(pszNeeds));
    return false;
}
