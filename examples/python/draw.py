"""Writes a bar chart of half a year's rainfall as a DXF drawing with the Python package
vormalin (python/ in this repository; `pip install python/` builds and installs it).

Usage: python3 draw.py [OUTPUT.DXF]            (default RAINFALL.DXF)
"""

import sys

import vormalin


def main(output: str) -> int:
    months = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN"]
    rainfall = [3.2, 2.8, 4.1, 5.0, 6.3, 4.4]  # one decimal: the file keeps one decimal

    # The header and the tables, then the entities; the file is closed when the block ends.
    # A failure (a full disk, a folder that may not be written) is an exception: an OSError.
    layers = {"BARS": 5, "AXES": 7, "LABELS": 3, "TREND": 1}
    try:
        with vormalin.Drawing(output) as chart:
            chart.begin((-1.5, -1.5, 7.0, 8.0), layers)
            for i, (month, value) in enumerate(zip(months, rainfall)):
                chart.add_bar(i, 0, 0.8, value, "BARS")
                # Centred under the bar (horizontal justification 1, vertical alignment 0):
                # the insertion point is also the alignment point.
                chart.add_text11(i + 0.4, -0.8, 0, 0.3, 0, 0, 1, month, "LABELS")
            # A line through the tops of the bars, 0.1 wide.
            chart.add_poly("TREND")
            for i, value in enumerate(rainfall):
                chart.add_vertex(i + 0.4, value, 0, 0.1, 0.1, "TREND")
            chart.end_poly()

            chart.add_x_axis(0, 0, 6, 6, "AXES")
            chart.add_y_axis(0, 0, 7, 7, "AXES")
            chart.add_text10(0, 7.5, 0, 0.4, 0, "Rainfall, January to June", "LABELS")
    except OSError as error:
        print(f"{output}: {error}", file=sys.stderr)
        return 1
    print(f"wrote {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "RAINFALL.DXF"))
