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
    SKIN_KIND_CLIP_LIGHT_INPUT,   // light border image of the output path field
    // The player (SkinPlayer*.cpp). Glyph buttons of its dark bars, one kind per glyph.
    SKIN_KIND_PLAYER_LIST_ADD,
    SKIN_KIND_PLAYER_LIST_DELETE,
    SKIN_KIND_PLAYER_PLAY_MODE,
    SKIN_KIND_PLAYER_SEARCH,
    SKIN_KIND_PLAYER_ZOOM,
    SKIN_KIND_PLAYER_SNAPSHOT,
    SKIN_KIND_PLAYER_SNAPSHOT_SERIES,
    SKIN_KIND_PLAYER_TOP_NEVER,
    SKIN_KIND_PLAYER_TOP_PLAYING,
    SKIN_KIND_PLAYER_TOP_ALWAYS,
    SKIN_KIND_PLAYER_FULL_SCREEN,
    SKIN_KIND_PLAYER_FULL_SCREEN_BACK,
    SKIN_KIND_PLAYER_PLAYLIST_SHOWN,
    SKIN_KIND_PLAYER_PLAYLIST_HIDDEN,
    SKIN_KIND_PLAYER_OPEN,
    SKIN_KIND_PLAYER_TOOLS,
    SKIN_KIND_PLAYER_REVERSE,
    SKIN_KIND_PLAYER_SLOW,
    SKIN_KIND_PLAYER_FRAME_BACK,
    SKIN_KIND_PLAYER_STOP,
    SKIN_KIND_PLAYER_FRAME_FORWARD,
    SKIN_KIND_PLAYER_FAST,
    SKIN_KIND_PLAYER_SYNC_PLAY,
    SKIN_KIND_PLAYER_VOLUME,
    SKIN_KIND_PLAYER_VOLUME_LOUD,
    SKIN_KIND_PLAYER_MUTE,
    SKIN_KIND_PLAYER_LAYOUT,
    SKIN_KIND_PLAYER_SMALL_PLAY,   // the full-screen synchronised-playback bar
    SKIN_KIND_PLAYER_SMALL_PAUSE,
    SKIN_KIND_PLAYER_SYNC_EXIT,
    SKIN_KIND_PLAYER_ZOOM_RESET,   // on the zoom overview, over the picture
    SKIN_KIND_PLAYER_ITEM_REMOVE,  // on a playlist entry
    SKIN_KIND_PLAYER_PLAY,         // the large round play and pause button
    SKIN_KIND_PLAYER_PAUSE,
    SKIN_KIND_PLAYER_TITLE_MENU,   // title-bar glyph of the main menu
    SKIN_KIND_PLAYER_TRANSPARENT,  // a strip of nothing: the button is drawn by its caption alone
    SKIN_KIND_PLAYER_TEXT_PLATE,   // transparent, a faint plate on hover and press
    // Sliders and the progress bar.
    SKIN_KIND_PLAYER_VOLUME_HANDLE,
    SKIN_KIND_PLAYER_PROGRESS_HANDLE,
    SKIN_KIND_PLAYER_MARK_A,
    SKIN_KIND_PLAYER_MARK_B,
    SKIN_KIND_PLAYER_TIME_TIP,
    // Digital zoom's cursor.
    SKIN_KIND_PLAYER_ZOOM_CURSOR,
    // Start page.
    SKIN_KIND_PLAYER_START_PICTURE,
    SKIN_KIND_PLAYER_START_CORNER_LEFT,
    SKIN_KIND_PLAYER_START_CORNER_RIGHT,
    SKIN_KIND_PLAYER_START_OPEN,
    SKIN_KIND_PLAYER_START_OPEN_ARROW,
    SKIN_KIND_PLAYER_START_MENU_ITEM,
    // Drag and drop: the overlay that offers more windows, the pictures under a dragged entry.
    SKIN_KIND_PLAYER_DROP_PANEL,
    SKIN_KIND_PLAYER_DROP_GRID_4,
    SKIN_KIND_PLAYER_DROP_GRID_9,
    SKIN_KIND_PLAYER_DROP_GRID_16,
    SKIN_KIND_PLAYER_DRAG_ONE,
    SKIN_KIND_PLAYER_DRAG_MANY,
    // Playlist entries: thumbnail pictures and locks.
    SKIN_KIND_PLAYER_THUMB_DEFAULT,
    SKIN_KIND_PLAYER_THUMB_FRAME,
    SKIN_KIND_PLAYER_LOCK_CLOSED,
    SKIN_KIND_PLAYER_LOCK_OPEN,
    SKIN_KIND_PLAYER_LOCK_SMALL,
    // Playlist search bar.
    SKIN_KIND_PLAYER_SEARCH_TAB,
    SKIN_KIND_PLAYER_SEARCH_GO,    // the search button beside a light input field
    SKIN_KIND_PLAYER_SEARCH_DROPDOWN,
    // Layout and tools pop-ups (white panels).
    SKIN_KIND_PLAYER_LAYOUT_1,
    SKIN_KIND_PLAYER_LAYOUT_4,
    SKIN_KIND_PLAYER_LAYOUT_9,
    SKIN_KIND_PLAYER_LAYOUT_16,
    SKIN_KIND_PLAYER_TOOL_CONVERT,
    SKIN_KIND_PLAYER_TOOL_MERGE,
    SKIN_KIND_PLAYER_TOOL_CLIP,
    // Dark scroll bars' arrows.
    SKIN_KIND_PLAYER_SCROLL_UP,
    SKIN_KIND_PLAYER_SCROLL_DOWN,
    SKIN_KIND_PLAYER_SCROLL_LEFT,
    SKIN_KIND_PLAYER_SCROLL_RIGHT,
    // Synchronised-playback ruler and its bars.
    SKIN_KIND_PLAYER_SYNC_POINTER,
    SKIN_KIND_PLAYER_SYNC_POINTER_SMALL,
    SKIN_KIND_PLAYER_SCALE_MINUS,
    SKIN_KIND_PLAYER_SCALE_PLUS,
    SKIN_KIND_PLAYER_SCALE_HANDLE,
    SKIN_KIND_PLAYER_SYNC_BUTTON_BOX,
    // Colour adjustment: the four slider grooves and their handle.
    SKIN_KIND_PLAYER_COLOUR_HUE,
    SKIN_KIND_PLAYER_COLOUR_CONTRAST,
    SKIN_KIND_PLAYER_COLOUR_SATURATION,
    SKIN_KIND_PLAYER_COLOUR_BRIGHTNESS,
    SKIN_KIND_PLAYER_COLOUR_HANDLE,
    // Program icon and the settings dialog's page buttons.
    SKIN_KIND_PLAYER_ICON,
    SKIN_KIND_PLAYER_SETTINGS_GENERAL,
    SKIN_KIND_PLAYER_SETTINGS_CAPTURE,
    SKIN_KIND_PLAYER_SETTINGS_HOTKEYS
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
