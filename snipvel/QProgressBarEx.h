// The clip progress bar: a background picture with the done part of a foreground picture over it.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QPaintEvent;

class QProgressBarEx : public QWidget
{
    Q_OBJECT
    friend class TstProgressBarEx;
    friend class TstSnipvelDlg;

public:
    explicit QProgressBarEx(QWidget* parent);
    ~QProgressBarEx() override;

    // Both pictures should have the same size: the done part is measured on the background.
    bool SetPixmaps(QString strBkg, QString strFore);
    bool SetMaximum(quint32 nMaximum);
    bool SetValue(quint32 nValue);
    quint32 GetMaximum() const { return m_nMaximum; }
    quint32 GetValue() const { return m_nValue; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixBkg;
    QPixmap m_pixFore;
    quint32 m_nMaximum = 100;
    quint32 m_nValue = 0;
};
