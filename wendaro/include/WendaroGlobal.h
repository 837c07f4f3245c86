/*
 * Exports the library's symbols when WENDARO_LIBRARY is defined, otherwise imports them.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(WENDARO_LIBRARY)
#define WENDARO_EXPORT Q_DECL_EXPORT
#else
#define WENDARO_EXPORT Q_DECL_IMPORT
#endif
