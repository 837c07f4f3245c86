// The drop overlay at the bottom of the play area: offers to grow the grid to 4, 9 or 16 panes
// for the items being dragged.
#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QSpacerItem;
class TextLabel;

class AutoExpandWnd : public QDialog
{
    Q_OBJECT
public:
    explicit AutoExpandWnd(QWidget* parent);
    ~AutoExpandWnd() override;

    bool Init();
    bool SetupUI();
    bool ReTranslate();
    bool SetExpandType(int nType, bool bHover);

    int m_nExpandType = 0;
    QHBoxLayout* m_pOuterLayout = nullptr;
    QLabel* m_pLabelBkg = nullptr;
    QHBoxLayout* m_pInnerLayout = nullptr;
    QLabel* m_pLabelThumb = nullptr;
    TextLabel* m_pLabelTextInfo1 = nullptr;
    TextLabel* m_pLabelTextInfo2 = nullptr;
    QSpacerItem* m_pSpacer = nullptr;
};
