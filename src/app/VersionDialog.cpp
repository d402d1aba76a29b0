#include "app/VersionDialog.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "core/Twips.h"
#include "windows/WindowHelpers.h"

namespace {

// A product family's logo: its name in bold letters on a coloured band.
QPixmap familyLogo(const QString& name, const QColor& band, QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(pm.rect()).adjusted(1, 1, -1, -1), 8, 8);
    QFont f = p.font();
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(size.height() * 11 / 20);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, name);
    return pm;
}

}  // namespace

VersionDialog::VersionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VersionForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    const QRect logo = Twips::ToPixelRect(240, 240, 3600, 900);
    TarvikImage = new QLabel(this);
    TarvikImage->setObjectName(QStringLiteral("TarvikImage"));
    TarvikImage->setGeometry(logo);
    TarvikImage->setPixmap(
        familyLogo(ApplicationStatus::ProductName(), QColor(40, 90, 170), logo.size()));
    DovraImage = new QLabel(this);
    DovraImage->setObjectName(QStringLiteral("DovraImage"));
    DovraImage->setGeometry(logo);
    DovraImage->setPixmap(familyLogo(QStringLiteral("Dovra"), QColor(30, 130, 80), logo.size()));

    CompanyNameLabel = new QLabel(this);
    CompanyNameLabel->setObjectName(QStringLiteral("CompanyNameLabel"));
    CompanyNameLabel->setGeometry(Twips::ToPixelRect(240, 1320, 3600, 300));
    AppVerLabel = new QLabel(this);
    AppVerLabel->setObjectName(QStringLiteral("AppVerLabel"));
    AppVerLabel->setGeometry(Twips::ToPixelRect(240, 1680, 3600, 300));

    OK_Command = new QPushButton(QStringLiteral("OK"), this);
    OK_Command->setObjectName(QStringLiteral("OK_Command"));
    OK_Command->setGeometry(Twips::ToPixelRect(1440, 2160, 1200, 375));
    OK_Command->setDefault(true);
    connect(OK_Command, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(Twips::ToPixelsX(4080), Twips::ToPixelsY(2760));
    Load();
}

void VersionDialog::Load() {
    setWindowTitle(Langage().LANG_0052());
    WindowHelpers::ShowTarvikImage(this);
    CompanyNameLabel->setText(ApplicationStatus::CompanyName());
    AppVerLabel->setText(ApplicationStatus::AppTitle());
}
