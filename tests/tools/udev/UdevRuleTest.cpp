/*
 * Loads the project's udev rules file and checks which simulated USB-serial bridge devices get a
 * group, mode and tag on add, and that none get anything on remove. parse turns the file's text
 * into rules of keys, and apply runs all rules over a chain of devices, the way udev does for the
 * subset described below. Bridge builds the chains that sysfs would show for one bridge. A second
 * test checks the matcher itself against small rules of its own.
 */
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <optional>
#include <vector>

namespace {

// udev's way with a rules file, as far as the loggers' rule uses it: each
// rule a line of comma-separated keys; match keys on the event's device
// (ACTION, SUBSYSTEM, KERNEL, DRIVER, ATTR{}, ENV{}) and parent keys (ATTRS{},
// SUBSYSTEMS, KERNELS, DRIVERS), all the parent keys of one rule matching on
// one and the same device of the chain from the event's device upwards;
// glob patterns with "|" between alternatives; assignments of GROUP, MODE,
// TAG, ENV{}; GOTO and LABEL.

// One device of a sysfs chain.
struct Device {
    QString kernel;
    QString subsystem;
    QString driver;
    QMap<QString, QString> attrs;
    QString devtype;
};

// The event's device first, then its parents up to the root.
using Chain = std::vector<Device>;

// One NAME{attr} op "value" item of a rule.
struct Key {
    QString name;  // without the attribute part
    QString attr;  // the part in braces, if any
    QString op;
    QString value;
};

struct Rule {
    std::vector<Key> keys;
    // 1-based line in the file, used in failure messages.
    int line = 0;
};

std::vector<Rule> parse(const QString& text, QString* error) {
    // One key is an uppercase name, an optional {attr}, an operator, and a double-quoted value
    // with no quote inside it, followed by a comma or the end of the line.
    static const QRegularExpression keyPattern(QStringLiteral(
        "^\\s*([A-Z]+)(?:\\{([^}]*)\\})?\\s*(==|!=|\\+=|-=|:=|=)\\s*\"([^\"]*)\"\\s*(,|$)"));
    std::vector<Rule> rules;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        Rule rule;
        rule.line = n + 1;
        // Keys are consumed from the front; anything left that is not a key makes the whole parse
        // fail, with an error and no rules.
        while (!line.isEmpty()) {
            const auto m = keyPattern.match(line);
            if (!m.hasMatch()) {
                *error = QStringLiteral("line %1: cannot read \"%2\"").arg(n + 1).arg(line);
                return {};
            }
            rule.keys.push_back({m.captured(1), m.captured(2), m.captured(3), m.captured(4)});
            // capturedEnd lies after the separating comma, so the rest starts at the next key.
            line = line.mid(m.capturedEnd()).trimmed();
        }
        rules.push_back(rule);
    }
    return rules;
}

// Each |-separated alternative is tried with fnmatch and no flags, and one match is enough; for
// example, A5*|KTW* matches KTW0001234 through its second alternative.
bool glob(const QString& pattern, const QString& value) {
    for (const QString& alternative : pattern.split(u'|'))
        if (fnmatch(alternative.toUtf8().constData(), value.toUtf8().constData(), 0) == 0)
            return true;
    return false;
}

// A missing value matches no pattern, so == fails and != succeeds.
bool compare(const Key& k, const std::optional<QString>& value) {
    const bool match = value.has_value() && glob(k.value, *value);
    return k.op == u"==" ? match : !match;
}

bool isParentKey(const QString& name) {
    return name == u"ATTRS" || name == u"SUBSYSTEMS" || name == u"KERNELS" || name == u"DRIVERS";
}

// Any parent key other than SUBSYSTEMS, KERNELS and DRIVERS is read as ATTRS, from the attribute
// named in braces; a missing attribute gives no value.
std::optional<QString> parentValue(const Key& k, const Device& d) {
    if (k.name == u"SUBSYSTEMS") return d.subsystem;
    if (k.name == u"KERNELS") return d.kernel;
    if (k.name == u"DRIVERS") return d.driver;
    const auto it = d.attrs.find(k.attr);
    return it == d.attrs.end() ? std::nullopt : std::optional<QString>(*it);
}

// What the rules leave on the event's device.
struct Outcome {
    QString group;
    QString mode;
    QStringList tags;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "GROUP=" << o.group.toStdString() << " MODE=" << o.mode.toStdString()
              << " TAG=" << o.tags.join(u',').toStdString();
}

Outcome apply(const std::vector<Rule>& rules, const QString& action, const Chain& chain) {
    // The event's device is the first of the chain, so the chain must not be empty.
    const Device& self = chain.front();
    // ENV starts with ACTION, SUBSYSTEM and, when set, DEVTYPE; ENV assignments in matching rules
    // add to it for later rules.
    QMap<QString, QString> env{{QStringLiteral("ACTION"), action},
                               {QStringLiteral("SUBSYSTEM"), self.subsystem}};
    if (!self.devtype.isEmpty()) env[QStringLiteral("DEVTYPE")] = self.devtype;
    Outcome out;
    QString skipTo;
    for (const Rule& rule : rules) {
        // After a GOTO, rules are skipped up to and including one made of a single LABEL key with
        // the same value; without such a label, the rest of the rules are skipped.
        if (!skipTo.isEmpty()) {
            if (rule.keys.size() == 1 && rule.keys[0].name == u"LABEL" &&
                rule.keys[0].value == skipTo)
                skipTo.clear();
            continue;
        }
        bool matches = true;
        std::vector<Key> parentKeys;
        for (const Key& k : rule.keys) {
            // Only == and != are match keys; every other operator marks an assignment, which is
            // handled after matching.
            if (k.op != u"==" && k.op != u"!=") continue;
            if (isParentKey(k.name)) {
                parentKeys.push_back(k);
                continue;
            }
            // An ATTR or ENV key naming something absent leaves value empty, which fails == and
            // passes !=.
            std::optional<QString> value;
            if (k.name == u"ACTION")
                value = action;
            else if (k.name == u"SUBSYSTEM")
                value = self.subsystem;
            else if (k.name == u"KERNEL")
                value = self.kernel;
            else if (k.name == u"DRIVER")
                value = self.driver;
            else if (k.name == u"ATTR" && self.attrs.contains(k.attr))
                value = self.attrs[k.attr];
            else if (k.name == u"ENV" && env.contains(k.attr))
                value = env[k.attr];
            else if (k.name != u"ATTR" && k.name != u"ENV")
                ADD_FAILURE() << "line " << rule.line << ": key " << k.name.toStdString()
                              << " not known to this test";
            // Once a key fails, && skips compare for the remaining keys, but unknown key names are
            // still reported.
            matches = matches && compare(k, value);
        }
        // Parent keys are tried only when the device's own keys match; all of them must hold on
        // one device of the chain, searched upwards from the event's device itself.
        if (matches && !parentKeys.empty()) {
            matches = false;
            for (const Device& d : chain) {
                bool all = true;
                for (const Key& k : parentKeys) all = all && compare(k, parentValue(k, d));
                if (all) {
                    matches = true;
                    break;
                }
            }
        }
        if (!matches) continue;
        // Assignments apply in rule order without looking at the operator: a later GROUP or MODE
        // replaces an earlier one, and TAG values add up.
        for (const Key& k : rule.keys) {
            if (k.op == u"==" || k.op == u"!=") continue;
            if (k.name == u"GROUP")
                out.group = k.value;
            else if (k.name == u"MODE")
                out.mode = k.value;
            else if (k.name == u"TAG")
                out.tags << k.value;
            else if (k.name == u"ENV")
                env[k.attr] = k.value;
            else if (k.name == u"GOTO")
                skipTo = k.value;
            else if (k.name != u"LABEL")
                ADD_FAILURE() << "line " << rule.line << ": key " << k.name.toStdString()
                              << " not known to this test";
        }
    }
    return out;
}

// ---- device chains as sysfs has them --------------------------------------------

const Chain kRoot = {
    {u"usb1"_qs,
     u"usb"_qs,
     u"usb"_qs,
     {{u"idVendor"_qs, u"1d6b"_qs},
      {u"idProduct"_qs, u"0002"_qs},
      {u"serial"_qs, u"0000:00:14.0"_qs}},
     u"usb_device"_qs},
    {u"0000:00:14.0"_qs, u"pci"_qs, u"xhci_hcd"_qs, {{u"vendor"_qs, u"0x8086"_qs}}, {}},
    {u"pci0000:00"_qs, {}, {}, {}, {}},
};

// A USB-serial bridge at port 1-2 bound by `driver`: its USB device, the
// interface, the serial port and the GPIO chip below the interface.
struct Bridge {
    // The bridge's USB device at port 1-2 and its interface 1-2:1.0, which carries the driver.
    Device usbDevice;
    Device usbInterface;

    Bridge(const QString& vendor, const QString& product, const QString& serial,
           const QString& driver = u"ftdi_sio"_qs) {
        usbDevice = {u"1-2"_qs,
                     u"usb"_qs,
                     u"usb"_qs,
                     {{u"idVendor"_qs, vendor},
                      {u"idProduct"_qs, product},
                      {u"manufacturer"_qs, u"FTDI"_qs},
                      {u"busnum"_qs, u"1"_qs},
                      {u"devnum"_qs, u"7"_qs}},
                     u"usb_device"_qs};
        // A null serial leaves the serial attribute out entirely.
        if (!serial.isNull()) usbDevice.attrs[u"serial"_qs] = serial;
        usbInterface = {u"1-2:1.0"_qs,
                        u"usb"_qs,
                        driver,
                        {{u"bInterfaceNumber"_qs, u"00"_qs}, {u"bInterfaceClass"_qs, u"ff"_qs}},
                        u"usb_interface"_qs};
    }
    // Puts the given devices below the interface, then the USB device, then the root hub's chain
    // up to the PCI root.
    Chain up(std::vector<Device> below) const {
        Chain chain = std::move(below);
        chain.push_back(usbInterface);
        chain.push_back(usbDevice);
        chain.insert(chain.end(), kRoot.begin(), kRoot.end());
        return chain;
    }
    Chain usbDeviceChain() const {
        Chain chain{usbDevice};
        chain.insert(chain.end(), kRoot.begin(), kRoot.end());
        return chain;
    }
    // The interface's own event has no devices below it.
    Chain usbInterfaceChain() const { return up({}); }
    // Both devices of the port are named ttyUSB0: the tty class device, and the usb-serial port
    // bound by the interface's driver.
    Chain tty() const {
        const QString driver = usbInterface.driver;
        return up({{u"ttyUSB0"_qs, u"tty"_qs, {}, {{u"dev"_qs, u"188:0"_qs}}, {}},
                   {u"ttyUSB0"_qs, u"usb-serial"_qs, driver, {{u"port_number"_qs, u"0"_qs}}, {}}});
    }
    // The GPIO chip sits directly below the interface.
    Chain gpioChip() const {
        return up({{u"gpiochip1"_qs, u"gpio"_qs, {}, {{u"dev"_qs, u"254:1"_qs}}, {}}});
    }
};

class UdevRule : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path comes from the UDEV_RULES_FILE macro.
        QFile file(QStringLiteral(UDEV_RULES_FILE));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << UDEV_RULES_FILE;
        QString error;
        rules = parse(QString::fromUtf8(file.readAll()), &error);
        // A file that cannot be fully read, or that holds no rule, fails every test before its
        // checks run.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_FALSE(rules.empty());
    }
    std::vector<Rule> rules;
};

// What a logger's nodes must get on add: group dialout, mode 0660 and the uaccess tag.
const Outcome kGranted{u"dialout"_qs, u"0660"_qs, {u"uaccess"_qs}};
const Outcome kNothing{};

TEST_F(UdevRule, OnlyALoggersBridgeIsOpenedToTheUser) {
    const Bridge logger(u"0403"_qs, u"6001"_qs, u"KTW0001234"_qs);
    const Bridge arduino(u"0403"_qs, u"6001"_qs, u"A50285BI"_qs);
    // With a null serial, the USB device has no serial attribute.
    const Bridge noSerial(u"0403"_qs, u"6001"_qs, QString());
    const Bridge ft2232(u"0403"_qs, u"6010"_qs, u"KTW0001234"_qs);
    const Bridge otherMaker(u"10c4"_qs, u"ea60"_qs, u"KTW0001234"_qs, u"cp210x"_qs);
    // The same characters in lowercase; fnmatch without flags compares case-sensitively.
    const Bridge lowercase(u"0403"_qs, u"6001"_qs, u"ktw0001234"_qs);
    const struct {
        const char* what;
        Chain chain;
        Outcome expected;
    } cases[] = {
        {"a logger's serial port", logger.tty(), kGranted},
        {"a logger's CBUS GPIO chip", logger.gpioChip(), kGranted},
        {"a logger's USB device", logger.usbDeviceChain(), kGranted},
        {"a logger's USB interface (no node)", logger.usbInterfaceChain(), kNothing},
        {"the serial port of an Arduino's FT232R", arduino.tty(), kNothing},
        {"the GPIO chip of an Arduino's FT232R", arduino.gpioChip(), kNothing},
        {"the USB device of an Arduino's FT232R", arduino.usbDeviceChain(), kNothing},
        {"the serial port of an FT232R without serial number", noSerial.tty(), kNothing},
        {"the USB device of an FT232R without serial number", noSerial.usbDeviceChain(), kNothing},
        {"the serial port of another FTDI product", ft2232.tty(), kNothing},
        {"the GPIO chip of another FTDI product", ft2232.gpioChip(), kNothing},
        {"the USB device of another FTDI product", ft2232.usbDeviceChain(), kNothing},
        {"another maker's bridge", otherMaker.tty(), kNothing},
        {"another maker's GPIO chip", otherMaker.gpioChip(), kNothing},
        {"a serial number that only looks alike", lowercase.tty(), kNothing},
        {"the root hub", kRoot, kNothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every chain is tried on add and on remove, and on remove none may get anything.
        EXPECT_EQ(apply(rules, u"add"_qs, c.chain), c.expected);
        EXPECT_EQ(apply(rules, u"remove"_qs, c.chain), kNothing);
    }
}

// The matching of this test is udev's: a rule that asks for the driver of
// the interface and the vendor of the device above it in one rule never
// matches, as in udev, while either on its own does.
TEST(UdevMatching, ParentKeysOfOneRuleMatchOnOneDevice) {
    const Bridge logger(u"0403"_qs, u"6001"_qs, u"KTW0001234"_qs);
    const struct {
        const char* rule;
        bool matches;
    } cases[] = {
        {R"(SUBSYSTEM=="tty", DRIVERS=="ftdi_sio", ATTRS{idVendor}=="0403", MODE="0666")", false},
        {R"(SUBSYSTEM=="tty", DRIVERS=="ftdi_sio", MODE="0666")", true},
        {R"(SUBSYSTEM=="tty", ATTRS{idVendor}=="0403", ATTRS{serial}=="*KTW*", MODE="0666")", true},
        {R"(SUBSYSTEM=="tty", SUBSYSTEMS=="usb", ATTRS{idVendor}=="0403", MODE="0666")", true},
        {R"(SUBSYSTEM=="tty", KERNELS=="1-2:1.0", ATTRS{idVendor}=="0403", MODE="0666")", false},
        {R"(SUBSYSTEM=="tty", ATTRS{serial}=="A5*|KTW*", MODE="0666")", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        QString error;
        const std::vector<Rule> rules = parse(QString::fromUtf8(c.rule), &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // MODE 0666 is set only if the rule matched. In the first case DRIVERS holds on the
        // interface and the usb-serial port while idVendor exists only on the USB device, so no
        // single device satisfies both; KERNELS 1-2:1.0 fails the same way. SUBSYSTEMS usb and
        // idVendor, by contrast, both hold on the USB device.
        EXPECT_EQ(apply(rules, u"add"_qs, logger.tty()).mode == u"0666", c.matches);
    }
}

}  // namespace
