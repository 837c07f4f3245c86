/*
 * Converts between QString and GB18030 bytes; when Qt has no such codec, both directions fall back
 * to UTF-8, so a round trip still matches. The codec is looked up once and kept.
 */
#include "GbText.h"

#include <QTextCodec>

static QTextCodec* Gb18030Codec()
{
    static QTextCodec* s_pCodec = QTextCodec::codecForName("GB18030");
    return s_pCodec;
}

QByteArray CGbText::ToBytes(const QString& strText)
{
    QTextCodec* pCodec = Gb18030Codec();
    if (pCodec == nullptr) {
        return strText.toUtf8();
    }
    return pCodec->fromUnicode(strText);
}

QString CGbText::FromBytes(const char* pszBytes, int nLen)
{
    if (pszBytes == nullptr) {
        return QString();
    }
    QTextCodec* pCodec = Gb18030Codec();
    // A negative length means the bytes end at a zero byte.
    if (nLen < 0) {
        nLen = int(qstrlen(pszBytes));
    }
    if (pCodec == nullptr) {
        return QString::fromUtf8(pszBytes, nLen);
    }
    return pCodec->toUnicode(pszBytes, nLen);
}

QString CGbText::FromBytes(const QByteArray& baBytes)
{
    return FromBytes(baBytes.constData(), baBytes.size());
}
