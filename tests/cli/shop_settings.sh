#!/usr/bin/env bash
# The shop as its setting describes it, on a copy of the resources with another shop list:
# without the store every row is free and credits at once; ten rows share the eight pictures;
# a list without a prefix sells under the package identifier.
set -euo pipefail
exe="$1"; res="$2"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
cp -r "$res" "$tmp/res"
packs='[{"id":"a","diamond":10,"price":"1"},{"id":"b","diamond":20,"price":"2"},{"id":"c","diamond":30,"price":"3"},
{"id":"d","diamond":40,"price":"4"},{"id":"e","diamond":50,"price":"5"},{"id":"f","diamond":60,"price":"6"},
{"id":"g","diamond":70,"price":"7"},{"id":"h","diamond":80,"price":"8"},{"id":"i","diamond":90,"price":"9"},
{"id":"j","diamond":100,"price":"10"}]'
run() {  # store, script text
  printf '%s\n' "$2" >"$tmp/s.script"
  "$exe" --headless --store "$1" --clock 1767225600 --seed 7 --resources "$tmp/res" --script "$tmp/s.script"
}
open='wait 0.2
type HomeView/userName Free
click HomeView/startBtn
wait 1
click MainView/diamondItem/addBtn
wait 0.1'

echo "{\"openShop\": false, \"shopList\": $packs}" >"$tmp/res/Setting/shop_list.json"
free="$open
expect ShopView/shopList items 10"
for i in 0 1 2 3 4 5 6 7 8 9; do free="$free
expect ShopView/shopList/$i/buyBtn text 免费领取"; done
free="$free
dump ui ShopView/shopList
click ShopView/shopList/2/buyBtn
wait 0.1
expect GetThingView/thingList/0/thingNum text 30
click #modal
expect MainView/diamondItem/itemNum text 30
dump purchases"
out="$(run "$tmp/free.sqlite" "$free")"
if grep -q '"ok":false' <<<"$out"; then echo "$out"; exit 1; fi
icons="$(grep -o '"icon":"ui://main/shop[0-9]"' <<<"$out" | sed 's/.*shop//; s/"//' | tr '\n' ' ')"
[ "$icons" = "0 1 2 3 4 5 6 7 7 7 " ] || { echo "row pictures: $icons"; exit 1; }
grep -q '"purchases":\[\]' <<<"$out" || { echo "the free mode went through the store"; exit 1; }
echo "ok   free mode: every row free, credited at once, pictures shop0..shop7 then shop7"

echo "{\"openShop\": true, \"shopList\": $packs}" >"$tmp/res/Setting/shop_list.json"
out="$(run "$tmp/paid.sqlite" "$open
purchase pay
click ShopView/shopList/2/buyBtn
wait 0.1
dump purchases")"
if grep -q '"ok":false' <<<"$out"; then echo "$out"; exit 1; fi
grep -q '"product":"app.emberline.c"' <<<"$out" || { echo "$out" | tail -1; exit 1; }
echo "ok   no prefix: the product id is the package identifier, a dot and the pack's id"

out="$("$exe" --headless --store "$tmp/off.sqlite" --clock 1767225600 --purchase-init unavailable \
  --resources "$tmp/res" --script <(printf '%s\n' "$open" "click ShopView/shopList/0/buyBtn" "wait 0.1" "dump views" "dump purchases"))"
if grep -q '"ok":false' <<<"$out"; then echo "$out"; exit 1; fi
grep -q '"stack":\["ShopView"\]' <<<"$out" && grep -q '"purchases":\[\]' <<<"$out" || { echo "$out" | tail -2; exit 1; }
echo "ok   store unavailable: a buy click opens nothing and buys nothing"
