#pragma once

#include <nimbor/map-quick/osmelement.h>
#include <nimbor/map-quick/wikidata/item.h>

#include <QAbstractListModel>

namespace Wikidata {
class EntitiesQuery;
class QueryManager;
}

namespace NimborIndoorMap {

/**
 * What there is to say about one element, as rows in sections.
 *
 * A row only names a detail; its texts are made from the tags when they are asked for. The model holds on to its
 * element, and with it to the element's map, until it is cleared.
 */
class NIMBORINDOORMAPQUICK_EXPORT OSMElementInformationModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NimborIndoorMap::OSMElement element READ element WRITE setElement NOTIFY elementChanged)
    Q_PROPERTY(QString name READ name NOTIFY elementChanged)
    Q_PROPERTY(QString category READ category NOTIFY elementChanged)
    /** Whether images are shown, and Wikidata asked for them. Takes effect with the next element. */
    Q_PROPERTY(bool allowOnlineContent MEMBER m_allowOnlineContent NOTIFY allowOnlineContentChanged)
    /** Whether all tags are listed at the end. Takes effect with the next element. */
    Q_PROPERTY(bool debug MEMBER m_debug)
    /** Milliseconds: the period in which each download, images too, must receive 1 KiB before it is given up. */
    Q_PROPERTY(int transferTimeout READ transferTimeout CONSTANT)

public:
    enum Role { KeyRole = Qt::UserRole, KeyLabelRole, ValueRole, ValueUrlRole, CategoryRole, CategoryLabelRole, TypeRole, };

    /** The section of a row. */
    enum KeyCategory { UnresolvedCategory, Header, Main, OpeningHoursCategory, Contact, Payment, Toilets, Accessibility, Parking, Operator, DebugCategory, };
    Q_ENUM(KeyCategory)

    /** The detail that a row shows. */
    enum Key { NoKey, Name, Category, Image, Logo, OldName, Description, Routes, Cuisine, VendingMachineOffer, Diet, Takeaway, Socket, OpeningHours, AvailableVehicles, Fee, Authentication, BicycleParking, Capacity, CapacityDisabled, CapacityWomen, CapacityParent, CapacityCharing, MaxStay, DiaperChangingTable, Gender, Wikipedia, Address, Phone, Email, Website, PaymentCash, PaymentDigital, PaymentDebitCard, PaymentCreditCard, PaymentStoredValueCard, Wheelchair, WheelchairLift, CentralKey, SpeechOutput, TactileWriting, OperatorName, Network, OperatorWikipedia, RemainingRange, DebugLink, DebugKey, };
    Q_ENUM(Key)

    /** How a row is presented. */
    enum Type { String, Link, PostalAddress, OpeningHoursType, ImageType };
    Q_ENUM(Type)

    /** A row. Rows are shown in their sorting order. */
    struct Info {
        Key key;
        KeyCategory category;

        bool operator==(const Info &) const = default;
        auto operator<=>(const Info &other) const { return std::pair(category, key) <=> std::pair(other.category, other.key); }
    };

    explicit OSMElementInformationModel(QObject *parent = nullptr);
    ~OSMElementInformationModel() override;

    [[nodiscard]] OSMElement element() const { return m_element; }
    void setElement(const OSMElement &element);
    Q_INVOKABLE void clear();

    /** The title for the element. */
    [[nodiscard]] QString name() const;
    /** The subtitle: what kind of place it is, unless the title says so. */
    [[nodiscard]] QString category() const;
    /** The bound of every download of the libraries. */
    [[nodiscard]] static int transferTimeout();

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void elementChanged();
    void allowOnlineContentChanged();

private:
    void reload();
    /** Whether the row has something to show. */
    [[nodiscard]] bool hasValue(Info row) const;
    void requestImage();
    void wikidataQueryFinished(Wikidata::EntitiesQuery *query);
    [[nodiscard]] QVariant valueForKey(Key key, KeyCategory category) const;
    [[nodiscard]] QVariant debugData(int row, int role) const;

    OSMElement m_element;
    std::vector<Info> m_rows;
    OSM::Languages m_languages;
    Key m_nameKey = NoKey;
    Key m_categoryKey = NoKey;
    bool m_allowOnlineContent = false;
    bool m_debug = false;
    Wikidata::QueryManager *m_wikidata;
    QHash<Wikidata::Q, QString> m_images; ///< Names of Commons files.
};

}
