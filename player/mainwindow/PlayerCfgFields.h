// The leaf elements of PlayerConfig.xml as a table per record: the element's name, the field it
// sets and the values a read may take. One table serves both reading and writing, so the two can
// never disagree on a name or an order.
#pragma once

#include <QString>

#include <climits>
#include <cstddef>
#include <cstring>
#include <tinyxml2.h>

enum CfgFieldKind { CFG_FIELD_INT, CFG_FIELD_BOOL, CFG_FIELD_TEXT, CFG_FIELD_HOTKEY };

template <class T>
struct CfgField
{
    const char* pszName;
    CfgFieldKind eKind;
    int T::*pInt;
    bool T::*pBool;
    QString T::*pText;
    int nMin;
    int nMax;
};

template <class T>
constexpr CfgField<T> IntField(const char* pszName, int T::*pInt, int nMin, int nMax)
{
    return {pszName, CFG_FIELD_INT, pInt, nullptr, nullptr, nMin, nMax};
}
template <class T>
constexpr CfgField<T> HotKeyField(const char* pszName, int T::*pInt)
{
    return {pszName, CFG_FIELD_HOTKEY, pInt, nullptr, nullptr, 0, 0};
}
template <class T>
constexpr CfgField<T> BoolField(const char* pszName, bool T::*pBool)
{
    return {pszName, CFG_FIELD_BOOL, nullptr, pBool, nullptr, 0, 0};
}
// A text that must not be empty.
template <class T>
constexpr CfgField<T> TextField(const char* pszName, QString T::*pText)
{
    return {pszName, CFG_FIELD_TEXT, nullptr, nullptr, pText, 0, 0};
}

namespace CfgFields {

// A hot-key code as the hot-key field makes it: 0 for none, else one key that is not a modifier
// key, with no modifier but Ctrl, Shift and Alt.
bool IsHotKeyCode(int nCode);

// The value in pElement's text, when it has one in range: true and pnValue (or pbValue, or
// pstrValue) set; false, the output untouched, otherwise.
bool ReadInt(const tinyxml2::XMLElement* pElement, int nMin, int nMax, int* pnValue);
bool ReadHotKey(const tinyxml2::XMLElement* pElement, int* pnValue);
bool ReadBool(const tinyxml2::XMLElement* pElement, bool* pbValue);
bool ReadText(const tinyxml2::XMLElement* pElement, QString* pstrValue);

// A new element of pDoc named pszName with one text child (UTF-8, as the file declares); null
// when a node cannot be made.
tinyxml2::XMLElement* NewTextNode(tinyxml2::XMLDocument* pDoc, const char* pszName, const QString& strText);
tinyxml2::XMLElement* NewIntNode(tinyxml2::XMLDocument* pDoc, const char* pszName, int nValue);

// Reads every child of pBlock that the table names into pRecord.
template <class T, size_t N>
void ReadBlock(const tinyxml2::XMLElement* pBlock, const CfgField<T> (&table)[N], T* pRecord)
{
    for (const tinyxml2::XMLElement* pChild = pBlock->FirstChildElement(); pChild != nullptr;
         pChild = pChild->NextSiblingElement()) {
        for (const CfgField<T>& field : table) {
            if (std::strcmp(pChild->Name(), field.pszName) != 0) {
                continue;
            }
            switch (field.eKind) {
            case CFG_FIELD_INT:
                ReadInt(pChild, field.nMin, field.nMax, &(pRecord->*field.pInt));
                break;
            case CFG_FIELD_HOTKEY:
                ReadHotKey(pChild, &(pRecord->*field.pInt));
                break;
            case CFG_FIELD_BOOL:
                ReadBool(pChild, &(pRecord->*field.pBool));
                break;
            case CFG_FIELD_TEXT:
                ReadText(pChild, &(pRecord->*field.pText));
                break;
            }
        }
    }
}

// Appends one element per table row, in table order; false when a node cannot be made.
template <class T, size_t N>
bool WriteBlock(tinyxml2::XMLElement* pBlock, const CfgField<T> (&table)[N], const T& record)
{
    tinyxml2::XMLDocument* pDoc = pBlock->GetDocument();
    for (const CfgField<T>& field : table) {
        tinyxml2::XMLElement* pLeaf = nullptr;
        switch (field.eKind) {
        case CFG_FIELD_INT:
        case CFG_FIELD_HOTKEY:
            pLeaf = NewIntNode(pDoc, field.pszName, record.*field.pInt);
            break;
        case CFG_FIELD_BOOL:
            pLeaf = NewIntNode(pDoc, field.pszName, record.*field.pBool ? 1 : 0);
            break;
        case CFG_FIELD_TEXT:
            pLeaf = NewTextNode(pDoc, field.pszName, record.*field.pText);
            break;
        }
        if (pLeaf == nullptr) {
            return false;
        }
        pBlock->InsertEndChild(pLeaf);
    }
    return true;
}

} // namespace CfgFields
