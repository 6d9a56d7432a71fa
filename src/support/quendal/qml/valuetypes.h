/*
 * Registers the interval and opening hours types with QML from outside, so that their own headers
 * need nothing of QML, and repeats their enumerations for use by name.
 */
#pragma once

#include <nimbor/support/quendal/openinghours.h>

#include <QtQml/qqml.h>

// QML wants lower-case names for values, and upper-case ones for the holders of enumerations.
namespace Quendal {

struct IntervalValue {
    Q_GADGET
    QML_FOREIGN(Quendal::Interval)
    QML_VALUE_TYPE(interval)
};

struct OpeningHoursValue {
    Q_GADGET
    QML_FOREIGN(Quendal::OpeningHours)
    QML_VALUE_TYPE(openingHours)
};

namespace IntervalStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(Interval)
enum State {
    // The numbers come from the C++ enumeration, so a state read from an interval compares equal
    // to these.
    Invalid = Interval::Invalid,
    Open = Interval::Open,
    Closed = Interval::Closed,
    Unknown = Interval::Unknown,
};
Q_ENUM_NS(State)
}

namespace OpeningHoursErrors {
Q_NAMESPACE
QML_NAMED_ELEMENT(OpeningHours)
enum Error {
    Null = OpeningHours::Null,
    NoError = OpeningHours::NoError,
    SyntaxError = OpeningHours::SyntaxError,
    IncompatibleMode = OpeningHours::IncompatibleMode,
};
Q_ENUM_NS(Error)
}

}
