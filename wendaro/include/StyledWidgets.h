// Input widgets that carry a fixed dark style sheet of their own, addressed by their class name.
#pragma once

#include "WendaroGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

class QValidator;

class WENDARO_EXPORT QCheckBoxEx : public QCheckBox
{
    Q_OBJECT
public:
    explicit QCheckBoxEx(QWidget* parent);
    virtual ~QCheckBoxEx();
};

class WENDARO_EXPORT QComboBoxEx : public QComboBox
{
    Q_OBJECT
public:
    explicit QComboBoxEx(QWidget* parent);
    virtual ~QComboBoxEx();
};

class WENDARO_EXPORT QDoubleSpinBoxEx : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit QDoubleSpinBoxEx(QWidget* parent);
    virtual ~QDoubleSpinBoxEx();

    // The validator of the spin box's line edit.
    void setValidator(const QValidator* pValidator);
};

class WENDARO_EXPORT QLineEditEx : public QLineEdit
{
    Q_OBJECT
public:
    explicit QLineEditEx(QWidget* parent);
    virtual ~QLineEditEx();
};

class WENDARO_EXPORT QMenuEx : public QMenu
{
    Q_OBJECT
public:
    explicit QMenuEx(QWidget* parent);
    virtual ~QMenuEx();
};

class WENDARO_EXPORT QRadioButtonEx : public QRadioButton
{
    Q_OBJECT
public:
    explicit QRadioButtonEx(QWidget* parent);
    virtual ~QRadioButtonEx();
};
