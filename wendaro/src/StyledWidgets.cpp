/*
 * Skins stock Qt controls by giving each one a style sheet in its constructor, with images from
 * the :/Resources tree. Where a part has one picture per state, two local helpers generate those
 * rules and the constructor appends them to a literal base; the other controls carry their whole
 * sheet as one literal. Each constructor calls setStyleSheet once, and since that call replaces a
 * widget's earlier sheet, calling it again from outside drops the look set here.
 */
#include "StyledWidgets.h"

#include <QLineEdit>

namespace {

// "#Sel::indicator:unchecked{...}" for the four state images n, h, p, d of one indicator.
QString IndicatorStates(const QString& strSel, const QString& strCheck, const QString& strImage)
{
    // The order matters: these rules weigh the same, so the last match wins. A pressed indicator
    // under the pointer matches both :hover and :pressed and shows p; the empty first entry is the
    // fallback for the rest.
    static const char* const s_apszStates[4][2] = {
        {"", "n"}, {":hover", "h"}, {":pressed", "p"}, {":disabled", "d"}};
    QString strSheet;
    for (const auto& state : s_apszStates) {
        // One arg() call fills the five places in a single pass. "#QCheckBoxEx", "checked" and
        // "controls_check_box_2" with the second entry give #QCheckBoxEx::indicator:checked:hover
        // and controls_check_box_2_h.png.
        strSheet += QStringLiteral("%1::indicator:%2%3{\n\timage: url(:/Resources/%4_%5.png);\n}\n")
                        .arg(strSel, strCheck, QLatin1String(state[0]), strImage, QLatin1String(state[1]));
    }
    return strSheet;
}

// The same for a sub-control drawn with a border image.
QString SubControlStates(const QString& strSel, const QString& strSub, const QString& strImage)
{
    // Same order as for the indicators, since here too a later rule overrides an earlier one of
    // equal weight.
    static const char* const s_apszStates[4][2] = {
        {"", "n"}, {":hover", "h"}, {":pressed", "p"}, {":disabled", "d"}};
    QString strSheet;
    for (const auto& state : s_apszStates) {
        // The state follows the sub-control directly: "up-button" with the third entry gives
        // ::up-button:pressed and controls_up_p.png.
        strSheet += QStringLiteral("%1::%2%3{\n\tborder-image: url(:/Resources/%4_%5.png);\n}\n")
                        .arg(strSel, strSub, QLatin1String(state[0]), strImage, QLatin1String(state[1]));
    }
    return strSheet;
}

} // namespace

QCheckBoxEx::QCheckBoxEx(QWidget* parent)
    : QCheckBox(parent)
{
    // The #QCheckBoxEx selectors match on this object name, so both must change together, and a
    // widget renamed by its owner no longer matches them.
    setObjectName(QStringLiteral("QCheckBoxEx"));
    const QString strSel = QStringLiteral("#QCheckBoxEx");
    setStyleSheet(QStringLiteral("#QCheckBoxEx{\n\tcolor: rgb(168,175,180);\n}\n"
                                 "#QCheckBoxEx:disabled{\n\tcolor: gray;\n}\n"
                                 "#QCheckBoxEx::indicator{\n\twidth: 16px;\n\theight: 16px;\n}\n")
                  + IndicatorStates(strSel, QStringLiteral("unchecked"), QStringLiteral("controls_check_box"))
                  + IndicatorStates(strSel, QStringLiteral("checked"), QStringLiteral("controls_check_box_2")));
}

QCheckBoxEx::~QCheckBoxEx() = default;

QComboBoxEx::QComboBoxEx(QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("QComboBoxEx"));
    // Type selectors, unlike the #name ones of the check box, hold whatever the object name is.
    // The QAbstractItemView rule reaches the popup list because that view is a descendant of the
    // combo box. :hover:focus names two states and so outweighs :pressed: a focused box under the
    // pointer keeps the h image while pressed.
    setStyleSheet(QStringLiteral(
        "QComboBox{\n\tcolor: rgb(150,157,163);\n\tborder: 1px solid gray;\n"
        "\tborder-image: url(:/Resources/controls_input_bg_n.png) 1 1 1 1 stretch stretch;\n}\n"
        "QComboBox:pressed{\n\tborder-image: url(:/Resources/controls_input_bg_p.png) 1 1 1 1 stretch stretch;\n}\n"
        "QComboBox:hover:focus{\n\tborder-image: url(:/Resources/controls_input_bg_h.png) 1 1 1 1 stretch stretch;\n}\n"
        "QComboBox:disabled{\n\tborder-image: url(:/Resources/controls_input_bg_d.png) 1 1 1 1 stretch stretch;\n}\n"
        "QComboBox::drop-down{\n\twidth: 20px;\n\tborder: 0px;\n}\n"
        "QComboBox::down-arrow{\n\timage: url(:/Resources/controls_dropdown_n.png);\n}\n"
        "QComboBox::down-arrow:hover{\n\timage: url(:/Resources/controls_dropdown_h.png);\n}\n"
        "QComboBox::down-arrow:pressed{\n\timage: url(:/Resources/controls_dropdown_p.png);\n}\n"
        "QComboBox::down-arrow:disabled{\n\timage: url(:/Resources/controls_dropdown_d.png);\n}\n"
        "QComboBox QAbstractItemView{\n\tborder: 1px solid rgb(73,93,102);\n\tcolor: rgb(221,223,223);\n"
        "\tselection-background-color: rgb(26,51,61);\n\tbackground-color: rgb(0,28,39);\n}\n"));
}

QComboBoxEx::~QComboBoxEx() = default;

QDoubleSpinBoxEx::QDoubleSpinBoxEx(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setObjectName(QStringLiteral("QDoubleSpinBoxEx"));
    const QString strSel = QStringLiteral("#QDoubleSpinBoxEx");
    // The border width and the four cut widths of border-image are both 2, so the image's edge is
    // drawn unscaled and only its middle stretches. The :disabled rule may stand before
    // :hover:focus because a disabled widget has no focus.
    setStyleSheet(QStringLiteral(
        "#QDoubleSpinBoxEx{\n\tcolor: rgb(150,157,163);\n\tborder: 2px solid gray;\n"
        "\tborder-image: url(:/Resources/controls_input_bg_n.png) 2 2 2 2 stretch stretch;\n}\n"
        "#QDoubleSpinBoxEx:disabled{\n\tborder-image: url(:/Resources/controls_input_bg_d.png) 2 2 2 2 stretch stretch;\n}\n"
        "#QDoubleSpinBoxEx:hover:focus{\n\tborder-image: url(:/Resources/controls_input_bg_h.png) 2 2 2 2 stretch stretch;\n}\n")
                  + SubControlStates(strSel, QStringLiteral("up-button"), QStringLiteral("controls_up"))
                  + SubControlStates(strSel, QStringLiteral("down-button"), QStringLiteral("controls_down")));
}

QDoubleSpinBoxEx::~QDoubleSpinBoxEx() = default;

// lineEdit() is protected in the base class, so this is the way in for callers. The validator
// replaces the one the spin box installs itself and governs typed text only; setValue() still goes
// by the range. The line edit does not take ownership, so the caller must keep the validator alive
// while it is in use.
void QDoubleSpinBoxEx::setValidator(const QValidator* pValidator)
{
    lineEdit()->setValidator(pValidator);
}

QLineEditEx::QLineEditEx(QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("QLineEditEx"));
    // :focus, :hover and :disabled weigh the same, so their order decides: a focused field under
    // the pointer shows h, not p.
    setStyleSheet(QStringLiteral(
        "QLineEdit{\n\tbackground-color: rgb(0, 28, 39);\n\tborder: 2px solid gray;\n"
        "\tborder-image: url(:/Resources/controls_input_bg_n.png) 2 2 2 2 stretch stretch;\n"
        "\tselection-background-color: rgb(51,153,255);\n\tselection-color: white;\n"
        "\tcolor: rgb(163,168,171);\n}\n"
        "QLineEdit:focus{\n\tborder-image: url(:/Resources/controls_input_bg_p.png) 2 2 2 2 stretch stretch;\n}\n"
        "QLineEdit:hover{\n\tborder-image: url(:/Resources/controls_input_bg_h.png) 2 2 2 2 stretch stretch;\n}\n"
        "QLineEdit:disabled{\n\tborder-image: url(:/Resources/controls_input_bg_d.png) 2 2 2 2 stretch stretch;\n}\n"));
}

QLineEditEx::~QLineEditEx() = default;

QMenuEx::QMenuEx(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("QMenuEx"));
    // Three values belong together: the item's left padding, the separator's left margin and the
    // indicator width are all 29px, so text and separator lines start just right of the check mark
    // column. Only checked entries get an image, the same one for exclusive and non-exclusive
    // actions.
    setStyleSheet(QStringLiteral(
        "#QMenuEx{\n\tbackground-color: rgb(0,28,39);\n\tborder: 1px solid rgb(0,0,0);\n\tmargin: 0px;\n"
        "\tcolor: rgb(221,223,223);\n}\n"
        "#QMenuEx::item{\n\tborder: 0px solid transparent;\n\tpadding: 5px 20px 5px 29px;\n}\n"
        "#QMenuEx::item:selected{\n\tbackground-color: rgb(26,51,61);\n}\n"
        "#QMenuEx::item:disabled{\n\tcolor: rgb(109,109,109);\n}\n"
        "#QMenuEx::separator{\n\theight: 1px;\n\tbackground: rgb(26,51,61);\n"
        "\tmargin-left: 29px;\n\tmargin-right: 3px;\n}\n"
        "#QMenuEx::indicator{\n\twidth: 29px;\n\theight: 28px;\n}\n"
        "#QMenuEx::indicator:non-exclusive:checked,\n#QMenuEx::indicator:non-exclusive:checked:selected,\n"
        "#QMenuEx::indicator:exclusive:checked,\n#QMenuEx::indicator:exclusive:checked:selected{\n"
        "\timage: url(:/Resources/menu_selected.png);\n}\n"));
}

QMenuEx::~QMenuEx() = default;

QRadioButtonEx::QRadioButtonEx(QWidget* parent)
    : QRadioButton(parent)
{
    setObjectName(QStringLiteral("QRadioButtonEx"));
    const QString strSel = QStringLiteral("#QRadioButtonEx");
    // The size stands in a rule without a state, so it holds for the checked and unchecked images
    // alike; the generated rules add only the pictures.
    setStyleSheet(QStringLiteral("#QRadioButtonEx{\n\tcolor: rgb(150,157,163);\n}\n"
                                 "#QRadioButtonEx:disabled{\n\tcolor: gray;\n}\n"
                                 "#QRadioButtonEx::indicator{\n\twidth: 12px;\n\theight: 12px;\n}\n")
                  + IndicatorStates(strSel, QStringLiteral("unchecked"), QStringLiteral("controls_radio_btn"))
                  + IndicatorStates(strSel, QStringLiteral("checked"), QStringLiteral("controls_radio_btn_2")));
}

QRadioButtonEx::~QRadioButtonEx() = default;
