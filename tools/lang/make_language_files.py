#!/usr/bin/env python3
"""Writes one program's pair of language files and their Qt resource list from the text table.

The table (LanguageTexts.tsv) is UTF-8 with one row per key: key, English text, Simplified Chinese
text, separated by tabs. Its first row names the columns. A row whose first field is "#" starts a
group: its second field becomes the XML comment in front of the group's keys. Texts are written as
they stand (a backslash followed by "n" stays those two characters).

usage: make_language_files.py TABLE player|tools OUTDIR
"""

import os
import sys

# The tools show no user manual, so their files lack the two keys that open it.
PLAYER_ONLY_KEYS = ("IDS_Global_UserManual", "IDS_Global_NotFindUserManual")
# The merge tool's refusal of an output that is one of its inputs; the player merges nothing.
TOOLS_ONLY_KEYS = ("IDS_JointraDlg_OutputIsInput",)
KEY_COUNT = {"player": 394, "tools": 393}
# Keys ending in _2 that are not the caption-with-colon form of their base key.
NOT_CAPTION_KEYS = ("IDS_MainWnd_AVIConvertInfo_2", "IDS_MainWnd_CutFileConflict_2")
FILES = (("en", "Language_en.xml"), ("zh_chs", "Language_zh_chs.xml"))


def fail(message):
    sys.stderr.write("make_language_files.py: %s\n" % message)
    sys.exit(1)


def escape(text, attribute=False):
    text = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    if attribute:
        text = text.replace('"', "&quot;")
    return text


def read_table(path):
    """Returns a list of items: ("#", comment) or (key, {"en": text, "zh_chs": text})."""
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        fail("%s: starts with a byte-order mark" % path)
    try:
        lines = data.decode("utf-8").split("\n")
    except UnicodeDecodeError as e:
        fail("%s: not UTF-8 (%s)" % (path, e))
    if not lines or lines[0].rstrip("\r").split("\t") != ["key", "en", "zh_chs"]:
        fail("%s: first row must be: key<TAB>en<TAB>zh_chs" % path)
    items = []
    seen = set()
    for number, line in enumerate(lines[1:], start=2):
        line = line.rstrip("\r")
        if not line:
            continue
        fields = line.split("\t")
        if fields[0] == "#":
            if len(fields) != 2 or not fields[1].strip() or "--" in fields[1]:
                fail("%s:%d: a group row is '#<TAB>comment' (no '--' in it)" % (path, number))
            items.append(("#", fields[1].strip()))
            continue
        if len(fields) != 3:
            fail("%s:%d: expected 3 fields, found %d" % (path, number, len(fields)))
        key, en, zh = fields
        if not key.startswith("IDS_") or not all(c.isalnum() or c == "_" for c in key):
            fail("%s:%d: bad key %r" % (path, number, key))
        if key in seen:
            fail("%s:%d: key %s occurs twice" % (path, number, key))
        if not en.strip() or not zh.strip():
            fail("%s:%d: %s lacks a text" % (path, number, key))
        seen.add(key)
        items.append((key, {"en": en, "zh_chs": zh}))
    return items


def check_captions(items):
    texts = {key: value for key, value in items if key != "#"}
    for key, value in texts.items():
        if not key.endswith("_2") or key in NOT_CAPTION_KEYS:
            continue
        base = texts.get(key[:-2])
        if base is None:
            fail("%s has no base key %s" % (key, key[:-2]))
        if value["en"] != base["en"] + ":" or value["zh_chs"] != base["zh_chs"] + "：":
            fail("%s must be the text of %s followed by a colon" % (key, key[:-2]))


def program_items(items, program):
    kept = [item for item in items
            if (program == "player" or item[0] not in PLAYER_ONLY_KEYS)
            and (program == "tools" or item[0] not in TOOLS_ONLY_KEYS)]
    # A group left without keys loses its comment too.
    result = []
    for index, item in enumerate(kept):
        if item[0] == "#":
            following = kept[index + 1] if index + 1 < len(kept) else ("#", "")
            if following[0] == "#":
                continue
        result.append(item)
    count = sum(1 for key, _ in result if key != "#")
    if count != KEY_COUNT[program]:
        fail("the %s's files need %d keys, the table gives %d" % (program, KEY_COUNT[program], count))
    return result


def render(items, language):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<Language>"]
    for key, value in items:
        if key == "#":
            lines.append("    <!-- %s -->" % value)
        else:
            lines.append('    <String Key="%s">%s</String>' % (escape(key, True), escape(value[language])))
    lines.append("</Language>")
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def main(argv):
    if len(argv) != 4 or argv[2] not in KEY_COUNT:
        fail("usage: make_language_files.py TABLE player|tools OUTDIR")
    table, program, outdir = argv[1], argv[2], argv[3]
    items = read_table(table)
    check_captions(items)
    items = program_items(items, program)
    os.makedirs(outdir, exist_ok=True)
    for language, name in FILES:
        write_if_changed(os.path.join(outdir, name), render(items, language))
    qrc = ['<!DOCTYPE RCC><RCC version="1.0">', '<qresource prefix="/LanguageXML">']
    qrc += ['    <file>%s</file>' % name for _, name in FILES]
    qrc += ["</qresource>", "</RCC>", ""]
    write_if_changed(os.path.join(outdir, "LanguageXML.qrc"), "\n".join(qrc).encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
