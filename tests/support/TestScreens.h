#pragma once

#include <QByteArray>

class QScreen;

// The screens of every test program (see TestMain.cpp): the offscreen
// platform's primary 800×800 screen at the origin, and right of it a laptop's
// 1366×768 screen and a 1280×720 one.
namespace TestScreens {

// The offscreen platform's configuration that makes them.
QByteArray configuration();

// The 1366×768 and the 1280×720 screen.
QScreen* laptop();
QScreen* small();

}  // namespace TestScreens
