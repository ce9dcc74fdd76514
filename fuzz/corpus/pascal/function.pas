function Inc1(x: Integer): Integer;
begin Result := x + 1; end;
