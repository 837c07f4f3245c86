// Filtering the playlist by file name (keywords with "*" and "?") and by recorded time.
#include "Playlist.h"

#include "AddressText.h"
#include "PlayHelper.h"


// Hides the row's widget together with its list item, so the two stay in step.
void CPlaylist::SetItemShown(QListWidgetItem* pItem, bool bShown)
{
    pItem->setHidden(!bShown);
    if (QWidget* pWidget = itemWidget(pItem)) {
        pWidget->setVisible(bShown);
    }
}

bool CPlaylist::On_SearchShowAllFiles()
{
    for (int i = 0; i < count(); ++i) {
        SetItemShown(item(i), true);
    }
    return true;
}

// Reduces runs of blanks to one and drops leading, trailing and repeated stars: " a  **b* "
// becomes "a *b". Blank input gives an empty text, and stars alone give "*", which matches
// everything.
QString CPlaylist::NormalizeSearchText(QString s)
{
    if (s.isEmpty()) {
        return QString();
    }
    const QStringList listWords = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (listWords.isEmpty()) {
        return QString();
    }
    const QStringList listParts = listWords.join(QLatin1Char(' ')).split(QLatin1Char('*'), Qt::SkipEmptyParts);
    if (listParts.isEmpty()) {
        return QStringLiteral("*");
    }
    return listParts.join(QLatin1Char('*'));
}

// The parts between stars must appear in this order without overlapping. "ab*ba" is not found in
// "aba": "ab" ends at position 2, and "ba" no longer fits after it.
bool CPlaylist::IsKeywordInName(QString strName, QString strKeyword)
{
    if (strName.isEmpty() || strKeyword.isEmpty()) {
        return false;
    }
    if (!strKeyword.contains(QLatin1Char('*'))) {
        return FindWithWildcard(strName, strKeyword, 0) >= 0;
    }
    int nPos = 0;
    for (const QString& strPart : strKeyword.split(QLatin1Char('*'), Qt::SkipEmptyParts)) {
        nPos = FindWithWildcard(strName, strPart, nPos);
        if (nPos < 0) {
            return false;
        }
        nPos += strPart.length();
    }
    return true;
}

// Returns the position of the first match at or after nFrom, or -1. Case is ignored, and "?"
// stands for exactly one character.
int CPlaylist::FindWithWildcard(QString strText, QString strPart, int nFrom)
{
    if (nFrom < 0 || nFrom >= strText.length()) {
        return -1;
    }
    int j = nFrom, i = 0;
    while (j < strText.length() && i < strPart.length()) {
        const QChar c = strText.at(j), p = strPart.at(i);
        if (c == p.toUpper() || c == p.toLower() || p == QLatin1Char('?')) {
            ++j;
            ++i;
        } else {
            // Goes back to one past the start of the failed attempt. For "ab" in "aab" the
            // mismatch at position 1 restarts there, and the match is found at 1.
            j = j - i + 1;
            i = 0;
        }
    }
    return i == strPart.length() ? j - strPart.length() : -1;
}

bool CPlaylist::On_SearchByFileName(QString strFileName)
{
    // A "\" is searched as it stands: here it is a character of a name, not a separator.
    const QString strText = NormalizeSearchText(strFileName);
    if (strText.isEmpty()) {
        return false;
    }
    QList<PlaylistSearchItem> listSearch;
    for (int i = 0; i < count(); ++i) {
        CPlaylistItem* pWidget = ItemWidget(item(i));
        // Each search starts from the full list, so it does not narrow an earlier result. An entry
        // without a widget stays shown.
        SetItemShown(item(i), true);
        if (pWidget == nullptr) {
            continue;
        }
        Item_FileInfo st;
        pWidget->GetFileInfo(&st);
        PlaylistSearchItem search;
        search.pListItem = item(i);
        // An address is searched as it is shown: without user name and password.
        search.strName = st.nMediaType == MEDIA_TYPE_URL ? CAddressText::Display(st.strFilePath)
                                                         : CPlayHelper::GetFileNameFormPath(st.strFilePath);
        pWidget->GetFileTimeRange(&search.stFileTime);
        listSearch << search;
    }
    const QStringList listKeywords = strText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Reached by "* *", which is normalised to a single blank; by then all entries are shown.
    if (listKeywords.isEmpty()) {
        return false;
    }
    for (const PlaylistSearchItem& search : listSearch) {
        bool bMatch = true;
        for (const QString& strKeyword : listKeywords) {
            // An entry has to match every keyword. A lone "*" is passed over here, so it also
            // accepts an entry with an empty name.
            if (strKeyword != QStringLiteral("*") && !IsKeywordInName(search.strName, strKeyword)) {
                bMatch = false;
                break;
            }
        }
        SetItemShown(search.pListItem, bMatch);
    }
    return true;
}

// Shows the entries whose recording covers the given time; a null time shows all that have a valid
// range. Entries without one are hidden in either case. Every row is set again, so this replaces
// the result of a name search.
bool CPlaylist::On_SearchByGlobalTime(MOVIXA_SYSTEM_TIME* pGlobalTime)
{
    for (int i = 0; i < count(); ++i) {
        CPlaylistItem* pWidget = ItemWidget(item(i));
        FILE_INFO_SYNC st{};
        bool bShown = pWidget != nullptr && pWidget->GetFileTimeRange(&st);
        if (bShown && pGlobalTime != nullptr) {
            bShown = !CPlayHelper::IsOneTimeEarly(pGlobalTime, &st.stStartTime) &&
                     !CPlayHelper::IsOneTimeEarly(&st.stEndTime, pGlobalTime);
        }
        SetItemShown(item(i), bShown);
    }
    return true;
}
