// One row per image, each on one line: the build reads the group and name of every row from this
// file to know which files skingen writes. See README.md here for adding an image.
#include "SkinTable.h"

// Constant data that tells skingen which images to draw: a row gives the resource group, file
// name, whole-image size, states from top to bottom and the painter to use. Height must divide
// evenly by the number of state letters: "nhp" with 72 gives three 24-pixel rows, "nhpd" with 92
// gives four of 23. Controls with one file per state repeat the kind and change only the letter,
// while one kind can also serve several sizes, as SKIN_KIND_BUTTON_SECONDARY does. Values are
// matched to SkinImage's fields by position, so swapped width and height still compile, and a row
// without its last value would silently become SKIN_KIND_BUTTON_PRIMARY, the enumerator equal to
// zero.
const SkinImage g_aSkinImages[] = {
    // Dialog frame: title-bar buttons (no disabled row) and the OK / Cancel / Apply strips.
    {"wendaro", "top_minimize.png", 24, 72, "nhp", SKIN_KIND_TITLE_MINIMIZE},
    {"wendaro", "top_max.png", 24, 72, "nhp", SKIN_KIND_TITLE_MAXIMIZE},
    {"wendaro", "top_restore.png", 24, 72, "nhp", SKIN_KIND_TITLE_RESTORE},
    {"wendaro", "top_close.png", 24, 72, "nhp", SKIN_KIND_TITLE_CLOSE},
    {"wendaro", "btns_1.png", 60, 96, "nhpd", SKIN_KIND_BUTTON_PRIMARY},
    {"wendaro", "btns_2.png", 60, 96, "nhpd", SKIN_KIND_BUTTON_SECONDARY},

    // Styled input widgets: one image per state.
    {"wendaro", "controls_check_box_n.png", 16, 16, "n", SKIN_KIND_CHECK_BOX},
    {"wendaro", "controls_check_box_h.png", 16, 16, "h", SKIN_KIND_CHECK_BOX},
    {"wendaro", "controls_check_box_p.png", 16, 16, "p", SKIN_KIND_CHECK_BOX},
    {"wendaro", "controls_check_box_d.png", 16, 16, "d", SKIN_KIND_CHECK_BOX},
    {"wendaro", "controls_check_box_2_n.png", 16, 16, "n", SKIN_KIND_CHECK_BOX_CHECKED},
    {"wendaro", "controls_check_box_2_h.png", 16, 16, "h", SKIN_KIND_CHECK_BOX_CHECKED},
    {"wendaro", "controls_check_box_2_p.png", 16, 16, "p", SKIN_KIND_CHECK_BOX_CHECKED},
    {"wendaro", "controls_check_box_2_d.png", 16, 16, "d", SKIN_KIND_CHECK_BOX_CHECKED},
    {"wendaro", "controls_radio_btn_n.png", 12, 12, "n", SKIN_KIND_RADIO},
    {"wendaro", "controls_radio_btn_h.png", 12, 12, "h", SKIN_KIND_RADIO},
    {"wendaro", "controls_radio_btn_p.png", 12, 12, "p", SKIN_KIND_RADIO},
    {"wendaro", "controls_radio_btn_d.png", 12, 12, "d", SKIN_KIND_RADIO},
    {"wendaro", "controls_radio_btn_2_n.png", 12, 12, "n", SKIN_KIND_RADIO_CHECKED},
    {"wendaro", "controls_radio_btn_2_h.png", 12, 12, "h", SKIN_KIND_RADIO_CHECKED},
    {"wendaro", "controls_radio_btn_2_p.png", 12, 12, "p", SKIN_KIND_RADIO_CHECKED},
    {"wendaro", "controls_radio_btn_2_d.png", 12, 12, "d", SKIN_KIND_RADIO_CHECKED},
    {"wendaro", "controls_input_bg_n.png", 40, 24, "n", SKIN_KIND_INPUT_FRAME},
    {"wendaro", "controls_input_bg_h.png", 40, 24, "h", SKIN_KIND_INPUT_FRAME},
    {"wendaro", "controls_input_bg_p.png", 40, 24, "p", SKIN_KIND_INPUT_FRAME},
    {"wendaro", "controls_input_bg_d.png", 40, 24, "d", SKIN_KIND_INPUT_FRAME},
    {"wendaro", "controls_dropdown_n.png", 20, 20, "n", SKIN_KIND_ARROW_DOWN},
    {"wendaro", "controls_dropdown_h.png", 20, 20, "h", SKIN_KIND_ARROW_DOWN},
    {"wendaro", "controls_dropdown_p.png", 20, 20, "p", SKIN_KIND_ARROW_DOWN},
    {"wendaro", "controls_dropdown_d.png", 20, 20, "d", SKIN_KIND_ARROW_DOWN},
    {"wendaro", "controls_up_n.png", 16, 10, "n", SKIN_KIND_SPIN_UP},
    {"wendaro", "controls_up_h.png", 16, 10, "h", SKIN_KIND_SPIN_UP},
    {"wendaro", "controls_up_p.png", 16, 10, "p", SKIN_KIND_SPIN_UP},
    {"wendaro", "controls_up_d.png", 16, 10, "d", SKIN_KIND_SPIN_UP},
    {"wendaro", "controls_down_n.png", 16, 10, "n", SKIN_KIND_SPIN_DOWN},
    {"wendaro", "controls_down_h.png", 16, 10, "h", SKIN_KIND_SPIN_DOWN},
    {"wendaro", "controls_down_p.png", 16, 10, "p", SKIN_KIND_SPIN_DOWN},
    {"wendaro", "controls_down_d.png", 16, 10, "d", SKIN_KIND_SPIN_DOWN},
    {"wendaro", "menu_selected.png", 29, 28, "n", SKIN_KIND_MENU_CHECK},

    // Merge tool: title icon, table buttons and header, row status icons, Browse and Import strips.
    {"jointra", "Jointra_TitleIcon.png", 18, 18, "n", SKIN_KIND_MERGE_TITLE_ICON},
    {"jointra", "transcoding_add.png", 16, 64, "nhpd", SKIN_KIND_ICON_ADD},
    {"jointra", "combine_remove.png", 24, 96, "nhpd", SKIN_KIND_ICON_REMOVE},
    {"jointra", "combine_move_up.png", 24, 96, "nhpd", SKIN_KIND_ICON_MOVE_UP},
    {"jointra", "combine_move_down.png", 24, 96, "nhpd", SKIN_KIND_ICON_MOVE_DOWN},
    {"jointra", "transcoding_list_bg.png", 8, 32, "n", SKIN_KIND_LIST_HEADER},
    {"jointra", "combine_waiting.png", 16, 16, "n", SKIN_KIND_STATUS_WAITING},
    {"jointra", "combine_working.png", 16, 16, "n", SKIN_KIND_STATUS_WORKING},
    {"jointra", "combine_complete.png", 16, 16, "n", SKIN_KIND_STATUS_COMPLETE},
    {"jointra", "combine_error.png", 16, 16, "n", SKIN_KIND_STATUS_ERROR},
    {"jointra", "btns_5_select.png", 50, 92, "nhpd", SKIN_KIND_BUTTON_SECONDARY},
    {"jointra", "BtnTransBkg.png", 80, 96, "nhpd", SKIN_KIND_BUTTON_SECONDARY},
};

// The table has no end marker, so code that walks it needs this count. Dividing the array's total
// bytes by the bytes of one row gives the number of rows, 51 at present, and it follows by itself
// when rows are added or removed. It has to be computed here, after the initializer: the header
// declares the array without a size, so sizeof on it does not compile in other sources. Both this
// and the table are const, which in C++ would make them private to this source; the extern
// declarations in SkinTable.h give them external linkage, so that include must stay.
const int g_nSkinImageCount = int(sizeof(g_aSkinImages) / sizeof(g_aSkinImages[0]));
