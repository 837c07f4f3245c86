// Opening a local document or folder in the program the desktop associates with it.
#pragma once

#include <QString>

class CDocumentOpener
{
public:
    // False for a network address, a path that does not exist, or when the desktop cannot open it.
    static bool Open(const QString& strPath);
};
