// A Dravix port paused on a known picture of a test recording, and measures of its snapshots.
#pragma once

#include "Barcode.h"
#include "GbText.h"

#include "Dravix.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <QtMath>

#include <atomic>
#include <vector>

inline QString FixturePath(const QString& strName)
{
    return qEnvironmentVariable("ZEN_FIXTURES") + "/" + strName;
}

class CPausedPort
{
public:
    CPausedPort() { Movixa_GetPort(&m_nPort); }
    ~CPausedPort()
    {
        if (m_nPort >= 0) {
            Movixa_FreePort(m_nPort);
        }
    }
    CPausedPort(const CPausedPort&) = delete;
    CPausedPort& operator=(const CPausedPort&) = delete;

    // Opens the recording, plays it paused and seeks to picture n; waits (bounded) until that
    // picture is shown.
    bool PausedAt(const QString& strName, unsigned nFrame)
    {
        if (m_nPort < 0 || !Movixa_SetDisplayCallBackEx(m_nPort, OnDisplay, this)
            || !Movixa_OpenFile(m_nPort, CGbText::ToBytes(FixturePath(strName)).constData())
            || !Movixa_Play(m_nPort, nullptr) || !Movixa_Pause(m_nPort, 1)
            || !Movixa_SetCurrentFrameNum(m_nPort, nFrame)) {
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            if (m_nLastShown == int(nFrame)) {
                return true;
            }
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        return false;
    }

    // Waits (bounded) until the picture with barcode n is shown; true when it was.
    bool WaitShown(int nFrame) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            if (m_nLastShown == nFrame) {
                return true;
            }
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        return false;
    }

    // The barcode of the picture shown last, -1 before any.
    int LastShown() const { return m_nLastShown; }

    // The engine's snapshot of the picture shown, with the port's colour applied.
    QImage Snapshot() const
    {
        std::vector<unsigned char> vecBuf(2 * 1024 * 1024);
        unsigned int nLen = 0;
        QImage img;
        if (Movixa_GetBMP(m_nPort, vecBuf.data(), unsigned(vecBuf.size()), &nLen)) {
            img.loadFromData(vecBuf.data(), int(nLen), "BMP");
        }
        return img.convertToFormat(QImage::Format_RGB32);
    }

    int m_nPort = -1;

private:
    static void OnDisplay(MOVIXA_DISPLAY_INFO* pInfo)
    {
        static_cast<CPausedPort*>(pInfo->nUser)->m_nLastShown = BarcodeOfI420(pInfo->pBuf, pInfo->nWidth, pInfo->nHeight);
    }

    std::atomic<int> m_nLastShown{-1};
};

// Grey level and colourfulness over the picture's coloured body (below the barcode and index).
struct CPictureStats
{
    double dMeanGrey = 0;
    double dGreySpread = 0;   // standard deviation of the grey level
    double dMeanChroma = 0;   // |R - G| + |G - B|

    static CPictureStats Of(const QImage& img)
    {
        CPictureStats stats;
        double dSum = 0, dSumSq = 0, dChroma = 0;
        int n = 0;
        for (int y = img.height() / 2; y < img.height() - 10; y += 3) {
            for (int x = 0; x < img.width(); x += 3) {
                const QRgb rgb = img.pixel(x, y);
                const double dGrey = qGray(rgb);
                dSum += dGrey;
                dSumSq += dGrey * dGrey;
                dChroma += qAbs(qRed(rgb) - qGreen(rgb)) + qAbs(qGreen(rgb) - qBlue(rgb));
                ++n;
            }
        }
        if (n == 0) {
            return stats;
        }
        stats.dMeanGrey = dSum / n;
        stats.dGreySpread = qSqrt(qMax(0.0, dSumSq / n - stats.dMeanGrey * stats.dMeanGrey));
        stats.dMeanChroma = dChroma / n;
        return stats;
    }

    // Correlation of red-minus-blue between two pictures of one size: 1 same hues, -1 opposite.
    static double RedBlueAgreement(const QImage& a, const QImage& b)
    {
        double dAB = 0, dAA = 0, dBB = 0;
        for (int y = a.height() / 2; y < a.height() - 10; y += 3) {
            for (int x = 0; x < a.width(); x += 3) {
                const double da = qRed(a.pixel(x, y)) - qBlue(a.pixel(x, y));
                const double db = qRed(b.pixel(x, y)) - qBlue(b.pixel(x, y));
                dAB += da * db;
                dAA += da * da;
                dBB += db * db;
            }
        }
        return dAA > 0 && dBB > 0 ? dAB / qSqrt(dAA * dBB) : 0;
    }
};
