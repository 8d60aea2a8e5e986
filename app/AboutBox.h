// The About box: product name, version, maker and a contact address.
#pragma once

#include "Vcl.h"

class TForm3 : public vcl::TForm {
public:
    explicit TForm3(vcl::TComponent* AOwner);

    vcl::TMemo* Memo1;

    void FormCreate(vcl::TObject* Sender);
};

extern TForm3* Form3;
