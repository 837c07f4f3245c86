// The PlayerSetting element: Common, HotKeys and CapPic.
#include "PlayerCfgHelper.h"

#include "PlayerCfgFields.h"

#include <QDebug>

#include <set>

namespace {

// One table drives both reading and writing: ReadBlock and WriteBlock get the same rows, so a
// field added here is handled in both directions. Each row ties an element name to a member, and
// IntField adds the lowest and highest value.
const CfgField<CommonCfg> kCommonFields[] = {
    IntField("Language", &CommonCfg::nLanguage, 1, 2),
    BoolField("ExitKeepPlaylistFiles", &CommonCfg::bExitKeepPlaylistFiles),
    BoolField("KeepPlayProgress", &CommonCfg::bKeepPlayProgress),
    BoolField("AutoAddSimilarFileName", &CommonCfg::bAutoAddSimilarFileName),
};

// File order, which is also the order in which a key press looks for its command.
const CfgField<HotKeysCfg> kHotKeyFields[] = {
    HotKeyField("OpenFiles", &HotKeysCfg::nOpenFiles),
    HotKeyField("OpenFolder", &HotKeysCfg::nOpenFolder),
    HotKeyField("OpenURL", &HotKeysCfg::nOpenURL),
    HotKeyField("PlayOrPause", &HotKeysCfg::nPlayOrPause),
    HotKeyField("Stop", &HotKeysCfg::nStop),
    HotKeyField("FrameForward", &HotKeysCfg::nFrameForward),
    HotKeyField("FrameBackward", &HotKeysCfg::nFrameBackward),
    HotKeyField("Fast", &HotKeysCfg::nFast),
    HotKeyField("Slow", &HotKeysCfg::nSlow),
    HotKeyField("RestoreSpeed", &HotKeysCfg::nRestoreSpeed),
    HotKeyField("VolumeUp", &HotKeysCfg::nVolumeUp),
    HotKeyField("VolumeDown", &HotKeysCfg::nVolumeDown),
    HotKeyField("GotoBegin", &HotKeysCfg::nGotoBegin),
    HotKeyField("GotoEnd", &HotKeysCfg::nGotoEnd),
    HotKeyField("CapPic", &HotKeysCfg::nCapPic),
    HotKeyField("FullScreen", &HotKeysCfg::nFullScreen),
    HotKeyField("RepeatAB", &HotKeysCfg::nRepeatAB),
    HotKeyField("Exit", &HotKeysCfg::nExit),
};

// The ranges the settings dialog offers.
const CfgField<CapPicCfg> kCapPicFields[] = {
    TextField("CapPicFolder", &CapPicCfg::strCapPicFolder),
    IntField("CapPicSaveType", &CapPicCfg::nCapPicSaveType, CAP_PIC_SAVE_BMP, CAP_PIC_SAVE_JPEG),
    IntField("ConCapPicMode", &CapPicCfg::nConCapPicMode, CON_CAP_BY_TIME, CON_CAP_BY_FRAME),
    IntField("ConCapPicGap", &CapPicCfg::nConCapPicGap, 1, 100),
    IntField("MaxConCapPicNum", &CapPicCfg::nMaxConCapPicNum, 1, 200),
};

// Only the first of two commands on one key could ever run, and the settings dialog refuses to
// show such a pair: the later one loses its key.
void ClearRepeatedHotKeys(HotKeysCfg* pCfg)
{
    // Holds the codes met so far in table order. The table, not the order of elements in the file,
    // therefore decides which command keeps a key.
    std::set<int> setTaken;
    for (const CfgField<HotKeysCfg>& field : kHotKeyFields) {
        // A reference into pCfg, so clearing nCode changes the configuration itself. It relies on
        // each row of the table having pInt set.
        int& nCode = pCfg->*field.pInt;
        // 0 stands for no key, and several commands may have none; without this test the second of
        // them would be logged as a repeat.
        if (nCode == 0) {
            continue;
        }
        // insert reports false when the code is already in the set. With OpenFiles at 79,
        // OpenFolder at 80 and OpenURL at 79, the third insert fails and OpenURL becomes 0.
        if (!setTaken.insert(nCode).second) {
            qDebug() << "PlayerCfgHelper::ReadNode_PlayerSetting() hot key" << field.pszName
                     << "repeats an earlier one; cleared";
            nCode = 0;
        }
    }
}

} // namespace

// The blocks may come in any order and unknown ones are skipped. A missing block is no error: its
// part of pCfg keeps what the caller put there, apart from repeated hot keys.
bool PlayerCfgHelper::ReadNode_PlayerSetting(const tinyxml2::XMLElement* pElement, PlayerCfg* pCfg)
{
    if (pElement == nullptr || pCfg == nullptr) {
        return false;
    }
    for (const tinyxml2::XMLElement* pBlock = pElement->FirstChildElement(); pBlock != nullptr;
         pBlock = pBlock->NextSiblingElement()) {
        const char* pszName = pBlock->Name();
        if (std::strcmp(pszName, "Common") == 0) {
            CfgFields::ReadBlock(pBlock, kCommonFields, &pCfg->stCommonCfg);
        } else if (std::strcmp(pszName, "HotKeys") == 0) {
            CfgFields::ReadBlock(pBlock, kHotKeyFields, &pCfg->stHotKeysCfg);
        } else if (std::strcmp(pszName, "CapPic") == 0) {
            CfgFields::ReadBlock(pBlock, kCapPicFields, &pCfg->stCapPicCfg);
        }
    }
    // Runs after all blocks and even without a HotKeys element, so codes that pCfg already held
    // are checked along with those from the file.
    ClearRepeatedHotKeys(&pCfg->stHotKeysCfg);
    return true;
}

bool PlayerCfgHelper::WriteNode_PlayerSetting(tinyxml2::XMLElement* pElement, PlayerCfg* pCfg)
{
    if (pElement == nullptr || pCfg == nullptr) {
        return false;
    }
    tinyxml2::XMLDocument* pDoc = pElement->GetDocument();
    tinyxml2::XMLElement* pCommon = pDoc->NewElement("Common");
    tinyxml2::XMLElement* pHotKeys = pDoc->NewElement("HotKeys");
    tinyxml2::XMLElement* pCapPic = pDoc->NewElement("CapPic");
    // All three elements are created before the first is inserted, so a failure here leaves
    // pElement untouched.
    if (pCommon == nullptr || pHotKeys == nullptr || pCapPic == nullptr) {
        return false;
    }
    pElement->InsertEndChild(pCommon);
    pElement->InsertEndChild(pHotKeys);
    pElement->InsertEndChild(pCapPic);
    // The chain stops at the first block that fails. The elements are already in the tree by then,
    // so false can leave later blocks empty, and the caller should not take pElement as complete.
    return CfgFields::WriteBlock(pCommon, kCommonFields, pCfg->stCommonCfg)
           && CfgFields::WriteBlock(pHotKeys, kHotKeyFields, pCfg->stHotKeysCfg)
           && CfgFields::WriteBlock(pCapPic, kCapPicFields, pCfg->stCapPicCfg);
}

// An empty name gives null, since an element cannot go without one; an empty text is passed on.
tinyxml2::XMLElement* PlayerCfgHelper::CreateTextNode(tinyxml2::XMLDocument* pDoc, QString strName, QString strText)
{
    if (strName.isEmpty()) {
        return nullptr;
    }
    // The temporary byte array lives until the call has returned, which keeps the name pointer
    // valid for its duration.
    return CfgFields::NewTextNode(pDoc, strName.toUtf8().constData(), strText);
}

// Turns the number into decimal text, 554 into "554", and so picks the QString overload, whose
// null result for an empty name applies here as well.
tinyxml2::XMLElement* PlayerCfgHelper::CreateTextNode(tinyxml2::XMLDocument* pDoc, QString strName, int nValue)
{
    return CreateTextNode(pDoc, strName, QString::number(nValue));
}
