// A same-origin child frame: whether it has the channel, and whether its main world sees the
// isolated world's globals.
FloorChannel.call("prompt", "probe", ["child frame", String(window.floorIsolatedWorld)]);
FloorChannel.call("xhr", "probe", ["child frame over xhr"]);
