// Opens the folder of a file with the file selected in the desktop's file manager.
// Stands in until the platform layer's own "show in folder" function is in main; then calls
// go there and this file goes.
#pragma once

#include <QString>

bool PlayAreaShowInFolder(const QString& strFilePath);
