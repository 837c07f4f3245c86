/*
 * Converts single configuration values between XML text and typed fields; the readers go through a
 * local value and store it only once it has passed its checks.
 */
#include "PlayerCfgFields.h"

#include "ConfigFile.h"

#include <Qt>

namespace CfgFields {

bool IsHotKeyCode(int nCode)
{
    if (nCode == 0) {
        return true;
    }
    const int nModifiers = nCode & int(Qt::KeyboardModifierMask);
    // Any other modifier, such as Meta or the keypad flag, rejects the code.
    if ((nModifiers & ~int(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) != 0) {
        return false;
    }
    // What remains is the key alone: Ctrl+P is 0x04000050, which splits into Ctrl (0x04000000) and
    // P (0x50). Ctrl without a key leaves 0 and is refused.
    const int nKey = nCode & ~int(Qt::KeyboardModifierMask);
    return nKey != 0 && nKey != Qt::Key_unknown && nKey != Qt::Key_Shift && nKey != Qt::Key_Control
           && nKey != Qt::Key_Alt && nKey != Qt::Key_Meta;
}

bool ReadInt(const tinyxml2::XMLElement* pElement, int nMin, int nMax, int* pnValue)
{
    // An element without text leaves the field as it was.
    const char* pszText = pElement->GetText();
    if (pszText == nullptr) {
        return false;
    }
    const int nValue = CConfigFile::LeadingInt(pszText);
    if (nValue < nMin || nValue > nMax) {
        return false;
    }
    *pnValue = nValue;
    return true;
}

bool ReadHotKey(const tinyxml2::XMLElement* pElement, int* pnValue)
{
    int nCode = 0;
    // The full int range switches off the range test, so IsHotKeyCode alone decides.
    if (!ReadInt(pElement, INT_MIN, INT_MAX, &nCode) || !IsHotKeyCode(nCode)) {
        return false;
    }
    *pnValue = nCode;
    return true;
}

bool ReadBool(const tinyxml2::XMLElement* pElement, bool* pbValue)
{
    int nValue = 0;
    if (!ReadInt(pElement, INT_MIN, INT_MAX, &nValue)) {
        return false;
    }
    *pbValue = nValue != 0;
    // Reads any non-zero number as true, so 2 counts like 1.
    return true;
}

bool ReadText(const tinyxml2::XMLElement* pElement, QString* pstrValue)
{
    // A null text becomes an empty string here, so a missing text and an empty one are both
    // refused.
    const QString strText = QString::fromUtf8(pElement->GetText());
    if (strText.isEmpty()) {
        return false;
    }
    *pstrValue = strText;
    return true;
}

tinyxml2::XMLElement* NewTextNode(tinyxml2::XMLDocument* pDoc, const char* pszName, const QString& strText)
{
    if (pDoc == nullptr || pszName == nullptr || *pszName == '\0') {
        return nullptr;
    }
    tinyxml2::XMLElement* pElement = pDoc->NewElement(pszName);
    tinyxml2::XMLText* pText = pDoc->NewText(strText.toUtf8().constData());
    if (pElement == nullptr || pText == nullptr) {
        return nullptr;
    }
    // Links the text into the element; the element itself stays unattached until the caller
    // inserts it.
    pElement->InsertEndChild(pText);
    return pElement;
}

tinyxml2::XMLElement* NewIntNode(tinyxml2::XMLDocument* pDoc, const char* pszName, int nValue)
{
    return NewTextNode(pDoc, pszName, QString::number(nValue));
}

} // namespace CfgFields
