/*
 * Writes one CBUS mask to an FT232R, reached by its USB bus and address through a fresh libftdi
 * context. The result is Written only when both the open and the CBUS bitmode call succeed. A
 * denied access check on the node gives NoPermission first, and anything else gives Failed.
 */
#include "platform/LibFtdiCbusWriter.h"

#include <ftdi.h>
#include <unistd.h>

#include <cerrno>

CbusResult LibFtdiCbusWriter::write(const CbusTarget& target, std::uint8_t mask) {
    // A zero or negative bus or address fails before any libftdi call. Both are narrowed to
    // uint8_t below.
    if (target.busNumber <= 0 || target.deviceAddress <= 0) return CbusResult::Failed;
    // libftdi says only that the open failed; the node tells why.
    if (!target.usbNodePath.isEmpty() &&
        ::access(target.usbNodePath.toLocal8Bit().constData(), R_OK | W_OK) != 0 &&
        (errno == EACCES || errno == EPERM))
        return CbusResult::NoPermission;

    ftdi_context* ctx = ftdi_new();
    if (!ctx) return CbusResult::Failed;
    ctx->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
    CbusResult result = CbusResult::Failed;
    if (ftdi_usb_open_bus_addr(ctx, static_cast<std::uint8_t>(target.busNumber),
                               static_cast<std::uint8_t>(target.deviceAddress)) == 0) {
        if (ftdi_set_bitmode(ctx, mask, BITMODE_CBUS) == 0) result = CbusResult::Written;
        ftdi_usb_close(ctx);
    }
    ftdi_free(ctx);
    return result;
}
