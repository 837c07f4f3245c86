// Renders the skinned frame, every button state and both message boxes to PNG files in
// $ZEN_OUTPUT_DIR/wendaro_skin, so a person can look at the skin, and checks their sizes.
#include "CustomDialog.h"
#include "MessageBox.h"
#include "SkinButton.h"
#include "StyledWidgets.h"
#include "TextLabel.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QPainter>
#include <QtTest>

// A dialog with sample content in the client area of CustomDialog. The constructor adds nothing,
// so Init has to succeed before the dialog is shown.
class CSampleDialog : public CustomDialog
{
    Q_OBJECT
public:
    CSampleDialog()
        : CustomDialog(nullptr)
    {
    }
    // Fills the client area with one of each styled control, or with a plain value label when
    // bControls is false. SetupUI must come first, as m_pClientContainer is used right after it.
    // Returns false when SetupUI, InitBkgs or ConnectSignals fails.
    bool Init(bool bControls)
    {
        if (!CustomDialog::SetupUI(this)) {
            return false;
        }
        // The layout is installed on the container, and the widgets below are its children too, so
        // Qt deletes them along with it.
        QGridLayout* pLayout = new QGridLayout(m_pClientContainer);
        pLayout->setContentsMargins(20, 16, 20, 16);
        pLayout->setHorizontalSpacing(12);
        pLayout->setVerticalSpacing(10);
        TextLabel* pCaption = new TextLabel(m_pClientContainer);
        pCaption->SetFontCfg(QColor(152, 158, 160), QStringLiteral("Arial"), 12, false);
        pCaption->setText(QStringLiteral("Capture folder"));
        pLayout->addWidget(pCaption, 0, 0);
        if (bControls) {
            QLineEditEx* pEdit = new QLineEditEx(m_pClientContainer);
            pEdit->setText(QStringLiteral("/home/user/Screenshot"));
            pLayout->addWidget(pEdit, 0, 1);
            QComboBoxEx* pCombo = new QComboBoxEx(m_pClientContainer);
            pCombo->addItems({QStringLiteral("BMP"), QStringLiteral("JPEG")});
            pLayout->addWidget(pCombo, 1, 1);
            QDoubleSpinBoxEx* pSpin = new QDoubleSpinBoxEx(m_pClientContainer);
            pSpin->setValue(1.0);
            pLayout->addWidget(pSpin, 2, 1);
            QCheckBoxEx* pCheck = new QCheckBoxEx(m_pClientContainer);
            pCheck->setText(QStringLiteral("Keep play progress"));
            pCheck->setChecked(true);
            pLayout->addWidget(pCheck, 3, 1);
            // Left unchecked, so that the picture shows both looks of a check box. The two radio
            // buttons below are paired in the same way.
            QCheckBoxEx* pCheck2 = new QCheckBoxEx(m_pClientContainer);
            pCheck2->setText(QStringLiteral("Keep playlist files on exit"));
            pLayout->addWidget(pCheck2, 4, 1);
            QRadioButtonEx* pRadio = new QRadioButtonEx(m_pClientContainer);
            pRadio->setText(QStringLiteral("By time"));
            pRadio->setChecked(true);
            pLayout->addWidget(pRadio, 5, 1);
            QRadioButtonEx* pRadio2 = new QRadioButtonEx(m_pClientContainer);
            pRadio2->setText(QStringLiteral("By frame"));
            pLayout->addWidget(pRadio2, 6, 1);
        } else {
            TextLabel* pValue = new TextLabel(m_pClientContainer);
            pValue->SetFontCfg(QColor(206, 207, 208), QStringLiteral("Arial"), 12, false);
            pValue->setText(QStringLiteral("/home/user/Screenshot"));
            pLayout->addWidget(pValue, 0, 1);
        }
        // rowCount is one past the last row in use, so the stretch falls on an empty row that
        // takes the spare height and keeps the content at the top. With controls, rows 0 to 6 are
        // filled and row 7 stretches.
        pLayout->setRowStretch(pLayout->rowCount(), 1);
        // When InitBkgs fails, ConnectSignals is not called. The titles are still set and the
        // failure is returned at the end.
        const bool bOK = InitBkgs() && ConnectSignals();
        CustomDialog::ReTranslateUI(this);
        // Set after ReTranslateUI, so this title is the one that shows whatever that call writes.
        m_pLabelTitle->setText(QStringLiteral("Settings"));
        return bOK;
    }
};

// The tests grab widgets, compare the sizes and store the pictures through Save in m_dirOut, which
// initTestCase has to set first. The files are kept after the run, and their fixed names mean that
// the next run overwrites them.
class TstSkinRender : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void frame_data();
    void frame();
    void buttonStates_data();
    void buttonStates();
    void modalMessageBox();
    void nonModalMessageBox();

private:
    bool Save(const QPixmap& pix, const QString& strName);
    QDir m_dirOut;
};

void TstSkinRender::initTestCase()
{
    // The default under the current folder is used only when the variable is not set at all.
    const QString strRoot = qEnvironmentVariable("ZEN_OUTPUT_DIR", QDir::currentPath() + QStringLiteral("/test-output"));
    // mkpath makes missing parent folders and also succeeds when the folder is already there, so
    // the test can be run again.
    QVERIFY(QDir().mkpath(strRoot + QStringLiteral("/wendaro_skin")));
    m_dirOut.setPath(strRoot + QStringLiteral("/wendaro_skin"));
}

// False when the file cannot be written or when the picture read back differs in size. An
// unreadable file loads as a null image of 0x0, so it fails the comparison as well.
bool TstSkinRender::Save(const QPixmap& pix, const QString& strName)
{
    const QString strPath = m_dirOut.filePath(strName);
    if (!pix.save(strPath, "PNG")) {
        return false;
    }
    // Read back what a person will look at.
    return QImage(strPath).size() == pix.size();
}

// The row names become file names, frame.png and frame_controls.png. The second dialog is higher
// to hold the seven rows of controls.
void TstSkinRender::frame_data()
{
    QTest::addColumn<bool>("controls");
    QTest::addColumn<QSize>("size");
    QTest::newRow("frame") << false << QSize(420, 220);
    QTest::newRow("frame_controls") << true << QSize(420, 360);
}

void TstSkinRender::frame()
{
    QFETCH(bool, controls);
    QFETCH(QSize, size);
    CSampleDialog dlg;
    QVERIFY(dlg.Init(controls));
    dlg.resize(size);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QPixmap pix = dlg.grab();
    // A layout that needed more room would have made the dialog larger than asked, and that would
    // show here. A pixmap's size counts device pixels, so the check expects a screen scale of 1.
    QCOMPARE(pix.size(), size);
    // Title bar and client in the frame's colours, away from any child.
    const QImage img = pix.toImage();
    // The two probes must miss every child widget. At 420x220 they are (210, 15) in the title bar
    // and (390, 160) in the client area; at 420x360 the second one moves to (390, 300).
    QCOMPARE(img.pixelColor(size.width() / 2, 15), QColor(0, 45, 62));
    QCOMPARE(img.pixelColor(size.width() - 30, size.height() - 60), QColor(0, 28, 39));
    QVERIFY(Save(pix, QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png")));
}

// The title bar images have no disabled row and no caption. Their caption colour stays a default
// QColor, which buttonStates never uses because it skips the text when the caption is empty.
void TstSkinRender::buttonStates_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("noDisabledRow");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("captionColour");
    QTest::addColumn<QSize>("size");
    QTest::newRow("ok") << "btns_1" << false << "OK" << QColor(255, 255, 255) << QSize(60, 24);
    QTest::newRow("cancel") << "btns_2" << false << "Cancel" << QColor(193, 196, 201) << QSize(60, 24);
    QTest::newRow("minimize") << "top_minimize" << true << "" << QColor() << QSize(24, 24);
    QTest::newRow("max") << "top_max" << true << "" << QColor() << QSize(24, 24);
    QTest::newRow("restore") << "top_restore" << true << "" << QColor() << QSize(24, 24);
    QTest::newRow("close") << "top_close" << true << "" << QColor() << QSize(24, 24);
}

// Each state on the frame's strip colour, one file per state and one sheet per button.
void TstSkinRender::buttonStates()
{
    QFETCH(QString, image);
    QFETCH(bool, noDisabledRow);
    QFETCH(QString, caption);
    QFETCH(QColor, captionColour);
    QFETCH(QSize, size);
    // A strip without a disabled row gets no disabled picture: the button would paint its normal
    // row, and the comparison of all states at the end would fail.
    const QStringList states = noDisabledRow ? QStringList{"normal", "hover", "pressed"}
                                             : QStringList{"normal", "hover", "pressed", "disabled"};
    // There are 8 pixels before each button and after the last one. Four states of 60x24 need 4 *
    // 68 + 8 = 280 by 24 + 16 = 40.
    QPixmap pixSheet(states.size() * (size.width() + 8) + 8, size.height() + 16);
    pixSheet.fill(QColor(0, 28, 39));
    // Declared after the sheet and so destroyed before it, also when a failed check in the loop
    // leaves the function early.
    QPainter painter(&pixSheet);
    QList<QImage> rendered;
    for (int i = 0; i < states.size(); ++i) {
        // A new strip and button for each state, so no hover or selection carries over. The strip
        // owns the button and deletes it at the end of the pass.
        QWidget strip;
        strip.setStyleSheet(QStringLiteral("background-color: rgb(0, 28, 39);"));
        strip.resize(size.width() + 8, size.height() + 8);
        CSkinButton* pButton = new CSkinButton(&strip);
        pButton->move(4, 4);
        QVERIFY(pButton->SetBitmap(QStringLiteral(":/Resources/%1.png").arg(image), noDisabledRow, false));
        if (!caption.isEmpty()) {
            pButton->SetCenterWndText(caption, QFont(QStringLiteral("Arial"), 10), captionColour, captionColour,
                                      captionColour, captionColour);
        }
        if (states[i] == QLatin1String("hover")) {
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(pButton, &enter);
        } else if (states[i] == QLatin1String("pressed")) {
            // Selection is used instead of a mouse press, as both paint the pressed row.
            pButton->SetSelected(true);
        } else if (states[i] == QLatin1String("disabled")) {
            pButton->setEnabled(false);
        }
        // This grab of the button alone serves the size check and the comparison of states. The
        // saved pictures are cut out of the strip instead, so they have its background behind the
        // button.
        const QPixmap pix = pButton->grab();
        QCOMPARE(pix.size(), size);
        QVERIFY(Save(strip.grab(QRect(QPoint(4, 4), size)), QStringLiteral("button_%1_%2.png").arg(QTest::currentDataTag(), states[i])));
        // With buttons 60 wide, the four states land at x = 8, 76, 144 and 212.
        painter.drawPixmap(8 + i * (size.width() + 8), 8, strip.grab(QRect(QPoint(4, 4), size)));
        rendered << pix.toImage();
    }
    // Painting has to end before the sheet is saved below.
    painter.end();
    // Every state looks different from every other.
    for (int a = 0; a < rendered.size(); ++a) {
        for (int b = a + 1; b < rendered.size(); ++b) {
            QVERIFY2(rendered[a] != rendered[b], qPrintable(states[a] + QLatin1Char('/') + states[b]));
        }
    }
    QVERIFY(Save(pixSheet, QStringLiteral("buttons_%1.png").arg(QTest::currentDataTag())));
}

// Uses show rather than exec, which would block until someone answered the box and leave no chance
// to grab it.
void TstSkinRender::modalMessageBox()
{
    CustomMessageBox box(QStringLiteral("Information"),
                         QStringLiteral("The operation is not supported in open net stream."), nullptr,
                         MSGBOX_TYPE_OK_CANCEL);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPixmap pix = box.grab();
    QCOMPARE(pix.size(), QSize(300, 150));
    QVERIFY(Save(pix, QStringLiteral("messagebox.png")));
    box.hide();
}

void TstSkinRender::nonModalMessageBox()
{
    // The play windows' own messages.
    NonModalMessageBox::MsgBox(nullptr, QString(), QStringLiteral("Get port fail!"));
    NonModalMessageBox::MsgBox(nullptr, QString(), QStringLiteral("Net Stream Disconnect!"));
    // The first text comes again after a different one, so the box is asked to change its message
    // twice before the picture is taken.
    NonModalMessageBox::MsgBox(nullptr, QString(), QStringLiteral("Get port fail!"));
    // The messages go through static calls, so the box itself is fetched here. The test only hides
    // it afterwards, since it did not create it.
    NonModalMessageBox* pBox = NonModalMessageBox::Instance();
    QVERIFY(pBox != nullptr && pBox->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(pBox));
    const QPixmap pix = pBox->grab();
    QCOMPARE(pix.size(), QSize(300, 150));
    QVERIFY(Save(pix, QStringLiteral("nonmodal_messagebox.png")));
    pBox->hide();
}

QTEST_MAIN(TstSkinRender)
#include "tst_skinrender.moc"
