/*
 * Builds a modal, fixed-size version dialog. It holds two logo pictures painted at run time into
 * the same rectangle, labels for the company, the application title and the licence text, and a
 * centred OK button that accepts. The constructor creates and places every widget in twips; load()
 * then fills in the texts and calls WindowHelpers::showTarvikImage with the dialog.
 */
#include "app/VersionDialog.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "catalogue/Catalogue.h"
#include "core/ApplicationStatus.h"
#include "screen/Twips.h"
#include "windows/WindowHelpers.h"

namespace {

// A product family's logo: its name in bold letters on a coloured band.
QPixmap familyLogo(const QString& name, const QColor& band, QSize size) {
    // The pixmap starts transparent, so only the rounded band shows; its text height is 11/20 of
    // the pixmap's, so a 60 px logo gets 33 px letters.
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    // Inset by 1 px so the antialiased edge of the band is not clipped at the pixmap border.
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

    // One 3600 × 900 twip rectangle, used for both logos and as their pixmap size.
    const QRect logo = Twips::toPixelRect(240, 240, 3600, 900);
    tarvikImage = new QLabel(this);
    tarvikImage->setObjectName(QStringLiteral("TarvikImage"));
    tarvikImage->setGeometry(logo);
    tarvikImage->setPixmap(
        familyLogo(ApplicationStatus::productName(), QColor(40, 90, 170), logo.size()));
    dovraImage = new QLabel(this);
    dovraImage->setObjectName(QStringLiteral("DovraImage"));
    // The same geometry as the first logo, so the two lie on top of each other.
    dovraImage->setGeometry(logo);
    dovraImage->setPixmap(familyLogo(QStringLiteral("Dovra"), QColor(30, 130, 80), logo.size()));

    companyNameLabel = new QLabel(this);
    companyNameLabel->setObjectName(QStringLiteral("CompanyNameLabel"));
    companyNameLabel->setGeometry(Twips::toPixelRect(240, 1320, 3600, 300));
    appVerLabel = new QLabel(this);
    appVerLabel->setObjectName(QStringLiteral("AppVerLabel"));
    appVerLabel->setGeometry(Twips::toPixelRect(240, 1680, 3600, 300));
    licenceLabel = new QLabel(this);
    licenceLabel->setObjectName(QStringLiteral("LicenceLabel"));
    // Word-wrapped inside a 720-twip-high box, so a longer notice runs over several lines.
    licenceLabel->setWordWrap(true);
    licenceLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    licenceLabel->setGeometry(Twips::toPixelRect(240, 2040, 3600, 720));

    okCommand = new QPushButton(QStringLiteral("OK"), this);
    okCommand->setObjectName(QStringLiteral("OK_Command"));
    // Spans 1440 to 2640 twips; its centre at 2040 is half the dialog's 4080-twip width.
    okCommand->setGeometry(Twips::toPixelRect(1440, 2880, 1200, 375));
    okCommand->setDefault(true);
    connect(okCommand, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(Twips::toPixelsX(4080), Twips::toPixelsY(3480));
    // Runs after all labels exist, since it sets their texts.
    load();
}

void VersionDialog::load() {
    setWindowTitle(catalogue().LANG_0052());
    WindowHelpers::showTarvikImage(this);
    companyNameLabel->setText(ApplicationStatus::companyName());
    appVerLabel->setText(ApplicationStatus::appTitle());
    licenceLabel->setText(catalogue().LANG_0400());
}
