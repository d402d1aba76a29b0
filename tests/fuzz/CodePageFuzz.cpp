// The code page conversion both ways on any bytes and any text: the bytes as
// received from a logger or read from a file, and the same bytes taken as the
// UTF-16 text that the application writes out (names, file lines, commands).
// Text that came from the code page goes back to the same bytes.
#include <QString>

#include "FuzzSupport.h"
#include "core/SystemCodePage.h"
#include "link/JobCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = SystemCodePage::toText(bytes);
    const QByteArray back = SystemCodePage::toBytes(text);
    // A text the code page gave holds only what it can write again.
    if (!text.contains(QChar::ReplacementCharacter))
        FUZZ_CHECK(SystemCodePage::toText(back) == text);

    const QString utf16(reinterpret_cast<const QChar*>(data),
                        static_cast<qsizetype>(size / sizeof(QChar)));
    (void)SystemCodePage::toText(SystemCodePage::toBytes(utf16));
    JobCommand command;
    command.outCommandStr = utf16;
    (void)command.outCommand();
    return 0;
}
