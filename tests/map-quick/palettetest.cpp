// Runs the palette's test cases, which set the application palette through the context property "application".

#include <QGuiApplication>
#include <QPalette>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Application : public QObject
{
    Q_OBJECT
public:
    /** As a host does in main(): a dark palette, or none of its own. */
    Q_INVOKABLE void setDarkPalette(bool isDark)
    {
        QPalette palette;
        if (isDark) {
            palette = QPalette(QColor(0x40, 0x40, 0x40), QColor(0x20, 0x20, 0x20));
            palette.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
            palette.setColor(QPalette::Text, Qt::white);
        }
        QGuiApplication::setPalette(palette);
    }

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine) { engine->rootContext()->setContextProperty("application", this); }
    void cleanupTestCase() { setDarkPalette(false); }
};

QUICK_TEST_MAIN_WITH_SETUP(palette, Application)

#include "palettetest.moc"
