// What came after Chromium 102: the RegExp flag v, here in a call, which throws when it runs.
const sets = new RegExp("[\\p{L}--[a-z]]", "v");
