// The time tip that floats over the progress bar: one line of centred white text on a picture.
// The main window moves, shows and hides it.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QPaintEvent;
class QVBoxLayout;
class TextLabel;

class SliderTips : public QDialog
{
    Q_OBJECT
public:
    explicit SliderTips(QWidget* parent);

    // Builds the label, loads the background and takes its size; true whatever the steps gave.
    bool Init();
    void ReTranslate();
    bool SetTipText(QString strText);
    QString GetTipText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool InitUI(QWidget* parent);

    QVBoxLayout* m_pVLayout = nullptr;
    TextLabel* m_pLabelTips = nullptr;
    QPixmap m_pixmapBkg;
};
