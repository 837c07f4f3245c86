#include "QMergeLineEditEx.h"

// The frames are the tool's own light ones: the library's input frames belong to its dark dialogs.
QMergeLineEditEx::QMergeLineEditEx(QWidget* parent)
    : QLineEdit(parent)
{
    setParent(parent);
    setObjectName(tr("QMergeLineEditEx"));
    setStyleSheet(QString::fromUtf8(
        "QLineEdit{background-color:rgb(255,255,255);border:2px solid gray;"
        "border-image:url(:/Resources/merge_input_bg_n.png);"
        "selection-background-color:rgb(51,153,255);selection-color:white;"
        "font-family:\"微软雅黑\";font-size:12px;font-weight:normal;color:rgb(10,10,10);}"
        "QLineEdit:focus{border-image:url(:/Resources/merge_input_bg_p.png);}"
        "QLineEdit:hover{border-image:url(:/Resources/merge_input_bg_h.png);}"
        "QLineEdit:disabled{border-image:url(:/Resources/merge_input_bg_d.png);}"));
}
