#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

#include "FuzzSupport.h"
#include "link/StatusRead.h"

// How the fuzz targets that need more than plain bytes read their input; the
// seed writer writes its seeds the same way.
namespace Fuzz {

// status_read: a byte picking the model (one past the table: none decoded
// yet), then records of a byte picking the code from this list and a
// length-led answer. The last code has no decoder.
inline constexpr std::array<const char*, 15> kStatusCodes = {
    "00", "02", "12", "13", "15", "1A", "1B", "23", "42", "44", "45", "47", "49", "50", "21"};

// The decoder of each code but the last, as start-up registers them.
using StatusDecoder = bool (*)(const QString& payload);
inline constexpr std::array<StatusDecoder, 14> kStatusDecoders = {
    StatusRead::decodeModel,        StatusRead::decodeClock,
    StatusRead::decodeInterval,     StatusRead::decodeRecStart,
    StatusRead::decodeReservation,  StatusRead::decodeUpperAlarm,
    StatusRead::decodeLowerAlarm,   StatusRead::decodeMemoryPointer,
    StatusRead::decodeState,        StatusRead::decodeRecordedMode,
    StatusRead::decodeBattery,      StatusRead::decodeRecognitionName,
    StatusRead::decodeDownloadFlag, StatusRead::decodeModeSetting,
};
static_assert(kStatusDecoders.size() == kStatusCodes.size() - 1);

inline QByteArray statusRecord(int codeIndex, const QByteArray& answer) {
    QByteArray record;
    record.append(static_cast<char>(codeIndex));
    record.append(static_cast<char>(answer.size() > 255 ? 255 : answer.size()));
    record.append(answer.left(255));
    return record;
}

// download: the status the download runs on, then one answer per request
// led by its length in two bytes.
struct DownloadHead {
    std::uint8_t model = 0;  // index into the model table
    std::int8_t loops = 0;
    std::uint16_t pointer = 0;
    // 1 start set, 2 interval in minutes, 4 upper alarm on, 8 lower alarm on
    std::uint8_t flags = 0;
    std::uint16_t startDay = 0;  // days after 2000-01-01
    std::uint8_t startStep = 0;  // steps of 337 seconds into the day
    std::uint8_t interval = 0;
    std::int8_t upper = 0;  // alarm limits, °C
    std::int8_t lower = 0;
    std::uint16_t ownPoints = 0;  // points of the series unrolled on its own

    static DownloadHead read(Input& in) {
        DownloadHead h;
        h.model = in.byte();
        h.loops = static_cast<std::int8_t>(in.byte());
        h.pointer = in.word();
        h.flags = in.byte();
        h.startDay = in.word();
        h.startStep = in.byte();
        h.interval = in.byte();
        h.upper = static_cast<std::int8_t>(in.byte());
        h.lower = static_cast<std::int8_t>(in.byte());
        h.ownPoints = in.word();
        return h;
    }

    QByteArray bytes() const {
        QByteArray b;
        const auto word = [&b](std::uint16_t w) {
            b.append(static_cast<char>(w >> 8));
            b.append(static_cast<char>(w & 0xFF));
        };
        b.append(static_cast<char>(model));
        b.append(static_cast<char>(loops));
        word(pointer);
        b.append(static_cast<char>(flags));
        word(startDay);
        b.append(static_cast<char>(startStep));
        b.append(static_cast<char>(interval));
        b.append(static_cast<char>(upper));
        b.append(static_cast<char>(lower));
        word(ownPoints);
        return b;
    }
};

inline QByteArray widePiece(const QByteArray& bytes) {
    const QByteArray piece = bytes.left(0xFFFF);
    QByteArray b;
    b.append(static_cast<char>(piece.size() >> 8));
    b.append(static_cast<char>(piece.size() & 0xFF));
    return b + piece;
}

}  // namespace Fuzz
