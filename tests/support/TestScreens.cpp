#include "support/TestScreens.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

namespace TestScreens {

namespace {

QJsonObject screen(const char* name, int x, int width, int height) {
    return {{"name", QLatin1String(name)},
            {"x", x},
            {"y", 0},
            {"width", width},
            {"height", height},
            {"logicalDpi", 96},
            {"logicalBaseDpi", 96},
            {"dpr", 1.0}};
}

QScreen* named(const char* name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name)) return screen;
    return nullptr;
}

}  // namespace

QByteArray configuration() {
    // The platform's own defaults, with the two small screens added. The
    // platform takes the screen whose name sorts first as the primary one.
    const QJsonObject config{
        {"synchronousWindowSystemEvents", false},
        {"windowFrameMargins", true},
        {"screens", QJsonArray{screen("1 primary", 0, 800, 800), screen("2 laptop", 800, 1366, 768),
                               screen("3 small", 2166, 1280, 720)}},
    };
    return QJsonDocument(config).toJson();
}

QScreen* laptop() {
    return named("2 laptop");
}

QScreen* small() {
    return named("3 small");
}

}  // namespace TestScreens
