var version = "first";
