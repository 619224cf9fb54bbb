#!/usr/bin/env python3
"""Serves a cross-promotion data file and its pictures on 127.0.0.1 for trying the house ads.

    tools/serve_cross_promotion.py [FOLDER] [--port N] [--settings FILE] [--account NAME]

FOLDER (default: tools/cross_promotion_demo) holds CommonLink.json and the pictures it names.
Picture addresses in the data file that are not absolute ("farm.svg") are served from FOLDER,
so the folder can be moved anywhere. The script writes a settings file that switches
cross-promotion on and points the game at this server, prints the command to play with it,
and serves until Ctrl+C:

    ./play --settings /tmp/supermarket-cross-promotion.json

The game keeps what it downloaded under <data folder>/CrossPromotionData/<account>/ and reads
it from there next time; give another --account (or remove that folder) after changing FOLDER.
"""
import argparse
import functools
import http.server
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def absolute_pictures(data, base):
    """The data file with every relative picture address made absolute under `base`."""
    for list_key, entries_key in (("interstitialGamesList", "interstitialDataList"),
                                  ("bannerGamesList", "bannerDataList")):
        for entry in data.get(list_key, {}).get(entries_key, []):
            for key in ("portraitImagePath", "landscapeImagePath"):
                path = entry.get(key, "")
                if path and "://" not in path:
                    entry[key] = base + path.lstrip("/")
    return data


class Handler(http.server.SimpleHTTPRequestHandler):
    data_text = b""

    def do_GET(self):
        if self.path.split("?")[0] == "/CommonLink.json":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(self.data_text)))
            self.end_headers()
            self.wfile.write(self.data_text)
            return
        super().do_GET()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder", nargs="?", default=os.path.join(HERE, "cross_promotion_demo"))
    parser.add_argument("--port", type=int, default=8765, help="0 picks a free port")
    parser.add_argument("--settings", default="/tmp/supermarket-cross-promotion.json")
    parser.add_argument("--account", default="LocalDemo", help="the game's cache folder name")
    args = parser.parse_args()

    data_file = os.path.join(args.folder, "CommonLink.json")
    try:
        with open(data_file, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        sys.exit(f"serve_cross_promotion: {data_file}: {e}")

    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    Handler.data_text = json.dumps(absolute_pictures(data, base), indent=2).encode("utf-8")

    settings = {"crossPromotion": True, "crossPromotionDataLink": base + "CommonLink.json",
                "crossPromotionAccount": args.account}
    with open(args.settings, "w", encoding="utf-8") as f:
        json.dump(settings, f, indent=2)
        f.write("\n")
    print(f"Serving {args.folder} at {base}", flush=True)
    print(f"Play with it:  ./play --settings {args.settings}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
