// The light-skinned line edit that shows the merge output path.
#pragma once

#include <QLineEdit>

class QMergeLineEditEx : public QLineEdit
{
    Q_OBJECT

public:
    explicit QMergeLineEditEx(QWidget* parent = nullptr);
};
