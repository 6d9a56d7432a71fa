#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace LantaroQuick {

/** Edge lengths of icons, in logical pixels. */
class IconSizes : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int small MEMBER m_small CONSTANT)
    Q_PROPERTY(int medium MEMBER m_medium CONSTANT)
public:
    using QObject::QObject;

private:
    int m_small = 20;
    int m_medium = 28;
};

/** The lengths that layouts are built from, in logical pixels. */
class Units : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /** About one line of text, so that layouts grow with the user's font. */
    Q_PROPERTY(int gridUnit MEMBER m_gridUnit CONSTANT)
    Q_PROPERTY(int smallSpacing MEMBER m_smallSpacing CONSTANT)
    Q_PROPERTY(int largeSpacing MEMBER m_largeSpacing CONSTANT)
    Q_PROPERTY(LantaroQuick::IconSizes *iconSizes MEMBER m_iconSizes CONSTANT)
public:
    explicit Units(QObject *parent = nullptr);

private:
    int m_gridUnit;
    int m_smallSpacing = 4;
    int m_largeSpacing = 12;
    IconSizes *m_iconSizes;
};

}
