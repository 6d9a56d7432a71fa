#pragma once

#include <nimbor/support/sorvent/location.h>

#include <QAbstractItemModel>

namespace NimborIndoorMap {

/** A default location if the row holds none. */
[[nodiscard]] inline Sorvent::Location locationAt(const QAbstractItemModel &feed, int row)
{
    return feed.index(row, 0).data(Sorvent::LocationRole).value<Sorvent::Location>();
}

}
