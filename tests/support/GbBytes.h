// The GB18030 bytes the engines take for a path or a text, made the way the programs make them
// (tests that link an engine alone cannot use the widget library's helper).
#pragma once

#include <QByteArray>
#include <QString>
#include <QTextCodec>

inline QByteArray ToGb18030(const QString& str)
{
    return QTextCodec::codecForName("GB18030")->fromUnicode(str);
}
