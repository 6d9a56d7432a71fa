#pragma once

#include <nimbor/map/content/equipmentmodel.h>
#include <nimbor/plugins/sorvent/export.h>

#include <QAbstractItemModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace NimborIndoorMap {

/**
 * The map's elevators and escalators with their live status: those that a feed reports on get the tag
 * "qv:realtime_status", "1" in service and "0" out of it. Stylesheets colour by that tag, and routes avoid "0".
 */
class NIMBORINDOORMAPSORVENT_EXPORT RealtimeEquipmentModel : public EquipmentModel
{
    Q_OBJECT
    QML_ELEMENT
    /** An item model with a Sorvent::Location in each row; not owned. The last statuses stay when it goes. */
    Q_PROPERTY(QObject *realtimeModel READ realtimeModel WRITE setRealtimeModel NOTIFY realtimeModelChanged)
public:
    explicit RealtimeEquipmentModel(QObject *parent = nullptr);

    [[nodiscard]] QObject *realtimeModel() const { return m_realtimeModel; }
    void setRealtimeModel(QObject *object);

    /** Computes all statuses anew, and emits update() if any has changed. */
    void updateRealtimeState();

Q_SIGNALS:
    void realtimeModelChanged();

private:
    void scheduleUpdateForRows(const QModelIndex &parent, int first, int last);
    /** Empty for equipment that has none. */
    [[nodiscard]] QByteArray statusOf(const Equipment &item) const;

    QPointer<QAbstractItemModel> m_realtimeModel;
    bool m_updatePending = false;
};

}
