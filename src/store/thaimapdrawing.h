#pragma once
// What the Thailand map's five pictures show, as plain shapes in twips on each
// picture: the provinces' outlines and the neighbouring countries', the named
// seats (every province's seat on the country pictures; on the Bangkok picture
// its districts too) and a graticule. Every point goes through MapPointOf, so a
// drawn place sits where the pointer rule reads it.
//
// The sources are the Thai places of the store's resources
// (data/thaiplaces/outlines.tsv, districts.tsv, provinces.tsv).
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

namespace store {

struct MapShape {
    bool thai = true;               // a province (else a neighbouring country)
    std::vector<QPointF> points;    // a closed ring, twips on the picture
};
struct MapSeat {
    QPointF at;                     // twips on the picture
    QString name;                   // Thai
    bool provinceSeat = false;      // a province's seat (named by the province)
};
struct MapGridLine {
    QPointF from, to;               // twips on the picture, across the whole picture
    bool meridian = false;          // a line of longitude (else of latitude)
    int minutes = 0;                // its longitude or latitude in arc-minutes
};
struct ThaiMapDrawing {
    QRectF bounds;                  // the picture, twips: (0, 0, width, height)
    std::vector<MapShape> shapes;   // neighbours first, then the provinces
    std::vector<MapSeat> seats;     // only those inside the picture
    std::vector<MapGridLine> grid;
};

// The rows the pictures are drawn from.
struct ThaiMapSources {
    struct Outline {
        QString code;               // "TH-50" for a province, a country's number for a neighbour
        std::vector<QPointF> ring;  // longitude, latitude in degrees
    };
    struct Seat {
        int code = 0;               // district code: province * 100 + district (01: the seat's district)
        QString name, province;
        double latitude = 0, longitude = 0;
    };
    std::vector<Outline> outlines;
    std::vector<Seat> districts;
};

// Reads the three tab-separated texts (with their heading rows, as shipped);
// rows that cannot be read are left out.
ThaiMapSources ReadThaiMapSources(const QString& outlines, const QString& districts);
// The shipped sources, read once from the store's resources.
const ThaiMapSources& ShippedThaiMapSources();

// Picture 0..4 drawn from `sources`; an empty drawing for another picture.
// Country pictures name each province at its seat district (code ..01); the Bangkok
// picture names Bangkok's districts and the other seats inside it. The graticule
// runs every degree on the country pictures, every 10 minutes on Bangkok's.
ThaiMapDrawing DrawThaiMap(int picture, const ThaiMapSources& sources);

}  // namespace store
