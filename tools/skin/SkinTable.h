// The skin's image table: every ":/Resources/..." image of the suite, drawn by skingen.
#pragma once

// How an image is drawn; each kind has one painter in SkinGen.cpp.
enum SkinKind
{
    SKIN_KIND_BUTTON_PRIMARY,   // filled accent text button (OK, clip)
    SKIN_KIND_BUTTON_SECONDARY, // quiet text button (Cancel, Apply, preview)
    SKIN_KIND_TITLE_MINIMIZE,   // title-bar glyphs
    SKIN_KIND_TITLE_MAXIMIZE,
    SKIN_KIND_TITLE_RESTORE,
    SKIN_KIND_TITLE_CLOSE,
    SKIN_KIND_CHECK_BOX,        // check-box indicator, unchecked
    SKIN_KIND_CHECK_BOX_CHECKED,
    SKIN_KIND_RADIO,            // radio indicator, unchecked
    SKIN_KIND_RADIO_CHECKED,
    SKIN_KIND_INPUT_FRAME,      // border image of line edits, combo and spin boxes
    SKIN_KIND_ARROW_DOWN,       // combo-box drop-down arrow
    SKIN_KIND_SPIN_UP,          // spin-box buttons
    SKIN_KIND_SPIN_DOWN,
    SKIN_KIND_MENU_CHECK,       // check mark of a checked menu item
    // The merge tool: glyphs on its light table panel, its status icons and its title icon.
    SKIN_KIND_ICON_ADD,         // plus, drawn over a text button
    SKIN_KIND_ICON_REMOVE,
    SKIN_KIND_ICON_MOVE_UP,
    SKIN_KIND_ICON_MOVE_DOWN,
    SKIN_KIND_LIST_HEADER,      // background of a table's header sections
    SKIN_KIND_STATUS_WAITING,   // a row ready to be merged
    SKIN_KIND_STATUS_WORKING,
    SKIN_KIND_STATUS_COMPLETE,
    SKIN_KIND_STATUS_ERROR,
    SKIN_KIND_MERGE_TITLE_ICON,
    SKIN_KIND_LIGHT_INPUT_FRAME, // border image of the merge tool's output path field
    // The clip tool: its icons, ruler, cursors, progress bar, trim and folder buttons, path field.
    SKIN_KIND_CLIP_TITLE_ICON,
    SKIN_KIND_CLIP_START_ICON,    // the start page's picture
    SKIN_KIND_CLIP_RULER_OFF,     // the ruler's bar while disabled
    SKIN_KIND_CLIP_RULER_ON,      // the ruler's bar between the cursors
    SKIN_KIND_CLIP_CURSOR_SEL,    // the selected cursor
    SKIN_KIND_CLIP_CURSOR_NOR,
    SKIN_KIND_CLIP_PROGRESS_DONE, // the clip progress bar's done part
    SKIN_KIND_CLIP_PROGRESS_TODO,
    SKIN_KIND_CLIP_RESULT_SUCC,   // result bar icons
    SKIN_KIND_CLIP_RESULT_FAIL,
    SKIN_KIND_CLIP_TRIM_LAST,     // one second back / forward
    SKIN_KIND_CLIP_TRIM_NEXT,
    SKIN_KIND_CLIP_FOLDER,        // open-file glyph
    SKIN_KIND_CLIP_LIGHT_INPUT    // light border image of the output path field
};

struct SkinImage
{
    const char* pszGroup;  // the resources it is compiled into: "wendaro", or a program's name
    const char* pszName;   // file name under ":/Resources/"
    int nWidth;            // whole image
    int nHeight;           // whole image: rows x row height
    const char* pszStates; // one letter per row from the top: n normal, h hover, p pressed, d disabled
    SkinKind eKind;
};

extern const SkinImage g_aSkinImages[];
extern const int g_nSkinImageCount;
