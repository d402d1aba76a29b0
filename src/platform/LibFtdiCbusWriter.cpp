#include "platform/LibFtdiCbusWriter.h"

#include <ftdi.h>

namespace {

constexpr int kFtdiVendor = 0x0403;
constexpr int kFt232rProduct = 0x6001;

}  // namespace

bool LibFtdiCbusWriter::write(const CbusTarget& target, std::uint8_t mask) {
    ftdi_context* ctx = ftdi_new();
    if (!ctx) return false;
    ctx->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
    const QByteArray serial = target.serialNumber.toUtf8();
    // By serial number where the bridge has one (the position among bridges may
    // have changed since it was counted), else by position.
    const int opened = serial.isEmpty() ? ftdi_usb_open_desc_index(
                                              ctx, kFtdiVendor, kFt232rProduct, nullptr, nullptr,
                                              static_cast<unsigned>(target.indexAmongBridges))
                                        : ftdi_usb_open_desc_index(ctx, kFtdiVendor, kFt232rProduct,
                                                                   nullptr, serial.constData(), 0);
    bool ok = false;
    if (opened == 0) {
        ok = ftdi_set_bitmode(ctx, mask, BITMODE_CBUS) == 0;
        ftdi_usb_close(ctx);
    }
    ftdi_free(ctx);
    return ok;
}
