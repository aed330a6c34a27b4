-- The version of the strategy scripts, reported with the activity records.
return "1.0.0"
